#pragma once

#include "Platform/Modules/MultimediaBackendModule.hpp"
#include "Platform/Multimedia/QtSerialWorker.hpp"

#include <memory>

namespace kestrovane {

class CameraCaptureService;
class Clock;
class MainExecutor;

// The process's camera: the capture service over Qt Multimedia on its two workers.
// Photos go to the clipboard as images.
class LiveCameraCapture final : public CameraCapture {
public:
    LiveCameraCapture(MainExecutor& main, const Clock& clock);
    ~LiveCameraCapture() override;
    LiveCameraCapture(const LiveCameraCapture&) = delete;
    LiveCameraCapture& operator=(const LiveCameraCapture&) = delete;

    void startPreview(CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion) override;
    void stopPreview(OnceCallable<void()> completion) override;
    void copyPhoto(bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) override;

private:
    QtSerialWorker sessionQueue_;
    QtSerialWorker frameQueue_;
    std::unique_ptr<CameraCaptureService> service_;
    bool isMultimediaLoaded_ = false;
};

} // namespace kestrovane
