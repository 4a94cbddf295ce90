#pragma once

#include "Platform/Modules/MultimediaBackendModule.hpp"

namespace kestrovane {

// Sounds as QSoundEffect, the camera as LiveCameraCapture.
class QtMultimediaBackend final : public MultimediaBackend {
public:
    [[nodiscard]] std::unique_ptr<SoundEffect> soundEffect(const QUrl& source, float volume) override;
    [[nodiscard]] std::unique_ptr<CameraCapture> cameraCapture(MainExecutor& main, const Clock& clock) override;
};

} // namespace kestrovane
