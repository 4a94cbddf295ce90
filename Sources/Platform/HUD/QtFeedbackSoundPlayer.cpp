/*
 * Loads a feedback sound on its first request and keeps the effect in a map by name for later
 * ones. The effect that was started last is remembered apart from the map, so the next request can
 * stop it first.
 */
#include "Platform/HUD/QtFeedbackSoundPlayer.hpp"

#include "Platform/Windows/KestrovanePlatformBundle.hpp"

#include <QFile>
#include <QSoundEffect>

namespace kestrovane {

QtFeedbackSoundPlayer::QtFeedbackSoundPlayer() = default;

QtFeedbackSoundPlayer::~QtFeedbackSoundPlayer() = default;

void QtFeedbackSoundPlayer::play(const std::string& soundName) {
    auto found = sounds_.find(soundName);
    if (found == sounds_.end()) {
        const auto relative = QStringLiteral("Sounds/%1.wav").arg(QString::fromStdString(soundName));
        if (soundName.find('/') != std::string::npos || !QFile::exists(KestrovanePlatformBundle::path(relative))) {
            return;
        }
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(KestrovanePlatformBundle::url(relative));
        effect->setVolume(0.55f);
        found = sounds_.emplace(soundName, std::move(effect)).first;
    }
    // Asking for the same name again also stops here, so the sound starts over.
    if (playing_) {
        playing_->stop();
    }
    playing_ = found->second.get();
    playing_->play();
}

} // namespace kestrovane
