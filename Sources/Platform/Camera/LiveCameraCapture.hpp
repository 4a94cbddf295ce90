#pragma once

#include "CameraFeature/CameraClient.hpp"
#include "Platform/Camera/QtSerialWorker.hpp"

#include <memory>

namespace kestrovane {

class CameraCaptureService;
class Clock;
class MainExecutor;

// The process's camera: the capture service over Qt Multimedia on its two
// workers, and the camera client the camera model uses. Outlives the model.
class LiveCameraCapture {
public:
    LiveCameraCapture(MainExecutor& main, const Clock& clock);
    ~LiveCameraCapture();
    LiveCameraCapture(const LiveCameraCapture&) = delete;
    LiveCameraCapture& operator=(const LiveCameraCapture&) = delete;

    // Access is whether the video devices open; photos go to the clipboard as
    // images; the settings are GNOME Settings' camera panel where it is installed.
    [[nodiscard]] CameraClient client();

private:
    MainExecutor& main_;
    QtSerialWorker sessionQueue_;
    QtSerialWorker frameQueue_;
    std::unique_ptr<CameraCaptureService> service_;
    bool isMultimediaLoaded_ = false;
};

} // namespace kestrovane
