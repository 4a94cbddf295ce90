/*
 * Makes the Qt versions of sound playback and camera capture behind the interfaces the application
 * uses, each call giving the caller a new object to own.
 */
#include "Platform/Multimedia/QtMultimediaBackend.hpp"

#include "Platform/Multimedia/LiveCameraCapture.hpp"

#include <QSoundEffect>

namespace kestrovane {
namespace {

class QtSoundEffect final : public SoundEffect {
public:
    QtSoundEffect(const QUrl& source, float volume) {
        effect_.setSource(source);
        effect_.setVolume(volume);
    }

    void play() override {
        // Stopping first lets a call made during playback start the sound again instead of leaving
        // the old run going.
        effect_.stop();
        effect_.play();
    }
    void stop() override { effect_.stop(); }

private:
    QSoundEffect effect_;
};

} // namespace

std::unique_ptr<SoundEffect> QtMultimediaBackend::soundEffect(const QUrl& source, float volume) {
    return std::make_unique<QtSoundEffect>(source, volume);
}

std::unique_ptr<CameraCapture> QtMultimediaBackend::cameraCapture(MainExecutor& main, const Clock& clock) {
    return std::make_unique<LiveCameraCapture>(main, clock);
}

} // namespace kestrovane
