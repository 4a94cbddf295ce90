#pragma once

#include "Platform/Multimedia/CameraCaptureSessionBackend.hpp"

#include <QCameraDevice>
#include <QList>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoSink;

namespace kestrovane {

// The desktop's default video input through Qt Multimedia (GStreamer's V4L2
// source on Linux): a camera, a capture session and a video sink whose frames go
// to the service. Built on any thread; used on the service's session worker, which
// runs an event loop for the camera's signals.
class QtCameraCaptureSessionBackend final : public CameraCaptureSessionBackend {
public:
    QtCameraCaptureSessionBackend();
    ~QtCameraCaptureSessionBackend() override;

    void setNotifications(Notifications notifications) override;
    [[nodiscard]] bool isRunning() const override;
    std::string configure(FrameHandler frames) override;
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

private:
    void watchInputs();

    Notifications notifications_;
    std::unique_ptr<QMediaDevices> devices_;
    QList<QCameraDevice> inputs_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaCaptureSession> session_;
    // Set while this backend stops the camera itself, which is no interruption.
    bool isStopping_ = false;
};

} // namespace kestrovane
