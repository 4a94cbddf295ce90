#pragma once

#include "CameraFeature/CameraClient.hpp"

#include <memory>
#include <string>

namespace kestrovane {

class CameraCapture;
class Clock;
class MainExecutor;

// The camera client the camera model uses. The capture itself comes from the
// multimedia module, loaded on the first preview or photo; without the module
// those fail with a message naming it. Access is whether the video devices open;
// the settings are GNOME Settings' camera panel where it is installed. Outlives
// the model.
class LoadedCameraCapture {
public:
    LoadedCameraCapture(MainExecutor& main, const Clock& clock);
    ~LoadedCameraCapture();
    LoadedCameraCapture(const LoadedCameraCapture&) = delete;
    LoadedCameraCapture& operator=(const LoadedCameraCapture&) = delete;

    [[nodiscard]] CameraClient client();

private:
    // The module's capture, made on first use; null with `failure` set when the module is missing.
    [[nodiscard]] CameraCapture* capture(std::string& failure);

    MainExecutor& main_;
    const Clock& clock_;
    std::unique_ptr<CameraCapture> capture_;
};

} // namespace kestrovane
