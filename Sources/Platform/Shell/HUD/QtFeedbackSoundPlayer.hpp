#pragma once

#include <map>
#include <memory>
#include <string>

namespace kestrovane {

class SoundEffect;

// Plays the heads-up display's named feedback sounds ("Pop", "Bottle"), shipped as
// WAV resources, at 55 % volume, through the multimedia module loaded on the first
// sound. A new sound stops the one before; an unknown name stays silent, and so do
// all without the module, which the log names once. Main thread only.
class QtFeedbackSoundPlayer {
public:
    QtFeedbackSoundPlayer();
    ~QtFeedbackSoundPlayer();
    QtFeedbackSoundPlayer(const QtFeedbackSoundPlayer&) = delete;
    QtFeedbackSoundPlayer& operator=(const QtFeedbackSoundPlayer&) = delete;

    void play(const std::string& soundName);

private:
    [[nodiscard]] SoundEffect* sound(const std::string& soundName);

    std::map<std::string, std::unique_ptr<SoundEffect>> sounds_;
    SoundEffect* playing_ = nullptr;
    bool isModuleMissing_ = false;
};

} // namespace kestrovane
