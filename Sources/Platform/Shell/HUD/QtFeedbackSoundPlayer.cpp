/*
 * Finds a sound by name, building it on first use, then stops the one played last and starts the
 * new one. Entries stay in the map for the player's life, which keeps the raw pointer to the
 * playing sound valid.
 */
#include "Platform/Shell/HUD/QtFeedbackSoundPlayer.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/Modules/MultimediaBackendModule.hpp"
#include "Platform/Windows/KestrovanePlatformBundle.hpp"

#include <QFile>
#include <QUrl>

namespace kestrovane {

QtFeedbackSoundPlayer::QtFeedbackSoundPlayer() = default;

// Defined here because deleting the map's sounds needs the complete SoundEffect type.
QtFeedbackSoundPlayer::~QtFeedbackSoundPlayer() = default;

SoundEffect* QtFeedbackSoundPlayer::sound(const std::string& soundName) {
    if (const auto found = sounds_.find(soundName); found != sounds_.end()) {
        return found->second.get();
    }
    const auto relative = QStringLiteral("Sounds/%1.wav").arg(QString::fromStdString(soundName));
    if (isModuleMissing_ || soundName.find('/') != std::string::npos ||
        !QFile::exists(KestrovanePlatformBundle::path(relative))) {
        return nullptr;
    }
    try {
        auto effect =
            MultimediaBackendModule::liveBackend().soundEffect(KestrovanePlatformBundle::url(relative), 0.55f);
        return sounds_.emplace(soundName, std::move(effect)).first->second.get();
    } catch (const BackendModuleError& error) {
        // Later names not yet in the map now stop at the check above, without another load attempt
        // or log entry.
        isModuleMissing_ = true;
        Logger("HUD").error(error.what());
        return nullptr;
    }
}

void QtFeedbackSoundPlayer::play(const std::string& soundName) {
    auto* next = sound(soundName);
    if (!next) {
        return;
    }
    if (playing_) {
        playing_->stop();
    }
    playing_ = next;
    playing_->play();
}

} // namespace kestrovane
