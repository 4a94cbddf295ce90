/*
 * Builds the camera capture service over the Qt backend with two serial workers, and exposes it as
 * a client of closures. Preview and photo calls are forwarded to the service; permission comes
 * from opening the device nodes, and a captured photo is put on the clipboard before its
 * completion is called. The closures that reach the service hold a plain pointer to this object,
 * so it has to outlive the client.
 */
#include "Platform/Camera/LiveCameraCapture.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/PlatformDefaults.hpp"
#include "Platform/Camera/CameraCaptureService.hpp"
#include "Platform/Camera/CameraDeviceAccess.hpp"
#include "Platform/Camera/QtCameraCaptureSessionBackend.hpp"
#include "Platform/Launcher/DetachedProcess.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMediaDevices>

#include <fmt/format.h>

#include <utility>

namespace kestrovane {
namespace {

void openCameraSettings() {
    // Without GNOME's settings program the request ends quietly, and a failed launch is just
    // logged; the caller hears of neither.
    if (!findExecutable("gnome-control-center")) {
        return;
    }
    try {
        launchDetached({.arguments = {"gnome-control-center", "camera"}, .workingDirectory = std::nullopt});
    } catch (const DetachedLaunchError& error) {
        Logger("camera").error(fmt::format("Could not open the camera settings: {}", error.what()));
    }
}

} // namespace

// The service is handed references to both workers, so they must stay declared ahead of it in the
// class: members are built in declaration order.
LiveCameraCapture::LiveCameraCapture(MainExecutor& main, const Clock& clock)
    : main_(main), sessionQueue_(PlatformDefaults::cameraCaptureSessionQueueLabel),
      frameQueue_(PlatformDefaults::cameraFrameQueueLabel),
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
    // Reset by hand after both stops; left to member destruction, the service would go first,
    // being declared after the workers, while they could still hold jobs for it.
    service_.reset();
}

CameraClient LiveCameraCapture::client() {
    return {
        .authorizationStatus = [] { return CameraDeviceAccess::currentStatus(); },
        .requestAccess =
            [this](OnceCallable<void(bool)> completion) {
                // Nobody is prompted, so the answer is found by trying the device nodes when the
                // posted job runs, not when access is asked for.
                main_.post([completion = std::move(completion)]() mutable {
                    completion(CameraDeviceAccess::currentStatus() == CameraAuthorizationStatus::authorized);
                });
            },
        .startPreview =
            [this](CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion) {
                // Qt Multimedia's media backend is set up once, on this thread, before any worker uses it.
                if (!std::exchange(isMultimediaLoaded_, true)) {
                    (void)QMediaDevices::videoInputs();
                }
                service_->startPreview(std::move(stream), std::move(completion));
            },
        .stopPreview = [this](OnceCallable<void()> completion) { service_->stopPreview(std::move(completion)); },
        .copyPhoto =
            [this](bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) {
                service_->capturePhoto(isMirrored, [completion = std::move(completion)](
                                                       QImage photo, CameraClient::Failure failure) mutable {
                    // An X11 clipboard takes every image it is given: a write never fails.
                    if (!failure) {
                        // Qt's clipboard belongs to the GUI thread, so this callback has to arrive
                        // there.
                        QGuiApplication::clipboard()->setImage(photo);
                    }
                    completion(std::move(failure));
                });
            },
        .openSystemSettings = openCameraSettings,
    };
}

} // namespace kestrovane
