#pragma once

#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QSoundEffect;

namespace kestrovane {

// Plays the heads-up display's named feedback sounds ("Pop", "Bottle"), shipped as
// WAV resources, at 55 % volume. A new sound stops the one before; an unknown name
// stays silent. Main thread only.
class QtFeedbackSoundPlayer {
public:
    QtFeedbackSoundPlayer();
    ~QtFeedbackSoundPlayer();
    QtFeedbackSoundPlayer(const QtFeedbackSoundPlayer&) = delete;
    QtFeedbackSoundPlayer& operator=(const QtFeedbackSoundPlayer&) = delete;

    void play(const std::string& soundName);

private:
    std::map<std::string, std::unique_ptr<QSoundEffect>> sounds_;
    QPointer<QSoundEffect> playing_;
};

} // namespace kestrovane
