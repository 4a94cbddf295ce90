#pragma once

#include "CameraFeature/CameraClient.hpp"
#include "Platform/Modules/BackendModule.hpp"

#include <memory>

class QUrl;

namespace kestrovane {

class Clock;
class MainExecutor;

// A sound played through the desktop's sound server. Main thread only.
class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    // From the start, stopping itself first if it still plays.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The camera's capture half of the camera client: the preview and photos, on
// workers of its own. Outlives the camera model.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;
    virtual void startPreview(CameraClient::FrameStream stream,
                              OnceCallable<void(CameraClient::Failure)> completion) = 0;
    virtual void stopPreview(OnceCallable<void()> completion) = 0;
    virtual void copyPhoto(bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) = 0;
};

// What the multimedia module makes, over Qt Multimedia.
class MultimediaBackend {
public:
    virtual ~MultimediaBackend() = default;
    // The sound at `source` (a WAV file, or one of the program's resources) at `volume` (0...1).
    [[nodiscard]] virtual std::unique_ptr<SoundEffect> soundEffect(const QUrl& source, float volume) = 0;
    [[nodiscard]] virtual std::unique_ptr<CameraCapture> cameraCapture(MainExecutor& main, const Clock& clock) = 0;
};

// The sound and camera back-end module, kestrovane-multimedia: Qt Multimedia with
// its GStreamer and PulseAudio back-ends.
namespace MultimediaBackendModule {

using Factory = std::unique_ptr<MultimediaBackend>();

inline const BackendModuleDescription description{
    .title = "multimedia", .fileName = "kestrovane-multimedia.so", .factorySymbol = "kestrovaneMakeMultimediaBackend"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

// The module's back-end, loaded on the first call and kept. Main thread only;
// throws BackendModuleError naming the module when it is missing.
[[nodiscard]] MultimediaBackend& liveBackend();

} // namespace MultimediaBackendModule
} // namespace kestrovane
