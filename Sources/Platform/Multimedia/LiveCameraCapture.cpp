#include "Platform/Multimedia/LiveCameraCapture.hpp"

#include "Platform/Multimedia/CameraCaptureService.hpp"
#include "Platform/Multimedia/QtCameraCaptureSessionBackend.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMediaDevices>

#include <string_view>
#include <utility>

namespace kestrovane {
namespace {

// One serial queue for the capture session (user-initiated priority) and one for frames.
constexpr std::string_view sessionQueueLabel = "org.kestrovane.camera.capture";
constexpr std::string_view frameQueueLabel = "org.kestrovane.camera.frames";

} // namespace

LiveCameraCapture::LiveCameraCapture(MainExecutor& main, const Clock& clock)
    : sessionQueue_(sessionQueueLabel), frameQueue_(frameQueueLabel),
      service_(std::make_unique<CameraCaptureService>(CameraCaptureService::Dependencies{
          .backend = std::make_unique<QtCameraCaptureSessionBackend>(),
          .sessionQueue = sessionQueue_,
          .frameQueue = frameQueue_,
          .main = main,
          .clock = clock,
      })) {}

LiveCameraCapture::~LiveCameraCapture() {
    // No job may run once the service is gone.
    sessionQueue_.stop();
    frameQueue_.stop();
    service_.reset();
}

void LiveCameraCapture::startPreview(CameraClient::FrameStream stream,
                                     OnceCallable<void(CameraClient::Failure)> completion) {
    // Qt Multimedia's media backend is set up once, on this thread, before any worker uses it.
    if (!std::exchange(isMultimediaLoaded_, true)) {
        (void)QMediaDevices::videoInputs();
    }
    service_->startPreview(std::move(stream), std::move(completion));
}

void LiveCameraCapture::stopPreview(OnceCallable<void()> completion) {
    service_->stopPreview(std::move(completion));
}

void LiveCameraCapture::copyPhoto(bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) {
    service_->capturePhoto(isMirrored,
                           [completion = std::move(completion)](QImage photo, CameraClient::Failure failure) mutable {
                               // An X11 clipboard takes every image it is given: a write never fails.
                               if (!failure) {
                                   QGuiApplication::clipboard()->setImage(photo);
                               }
                               completion(std::move(failure));
                           });
}

} // namespace kestrovane
