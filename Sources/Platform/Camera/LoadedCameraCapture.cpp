/*
 * Serves the camera client while putting off the multimedia module until a preview or photo needs
 * it. Those two closures go through capture(), which makes the module's capture once and keeps it,
 * and they pass its error text to their completion when loading fails. Permission and settings
 * work without the module.
 */
#include "Platform/Camera/LoadedCameraCapture.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/Camera/CameraDeviceAccess.hpp"
#include "Platform/Modules/MultimediaBackendModule.hpp"
#include "Platform/Processes/DetachedProcess.hpp"

#include <fmt/format.h>

namespace kestrovane {
namespace {

// GNOME Settings' camera panel; other desktops have no camera settings of their own.
void openCameraSettings(OnceCallable<void(bool)> opened) {
    // `opened` is called once on each path: false when the program is absent or its launch throws,
    // true when launchDetached returns.
    if (!findExecutable("gnome-control-center")) {
        Logger("camera").info("No camera settings to open: gnome-control-center is not installed");
        opened(false);
        return;
    }
    try {
        launchDetached({.arguments = {"gnome-control-center", "camera"}, .workingDirectory = std::nullopt});
        opened(true);
    } catch (const DetachedLaunchError& error) {
        Logger("camera").error(fmt::format("Could not open the camera settings: {}", error.what()));
        opened(false);
    }
}

} // namespace

LoadedCameraCapture::LoadedCameraCapture(MainExecutor& main, const Clock& clock) : main_(main), clock_(clock) {}

LoadedCameraCapture::~LoadedCameraCapture() = default;

CameraCapture* LoadedCameraCapture::capture(std::string& failure) {
    // A failed load leaves capture_ null and no attempt is remembered, so the next preview or
    // photo tries again. `failure` is written just in that case.
    if (!capture_) {
        try {
            capture_ = MultimediaBackendModule::liveBackend().cameraCapture(main_, clock_);
        } catch (const BackendModuleError& error) {
            failure = error.what();
        }
    }
    return capture_.get();
}

CameraClient LoadedCameraCapture::client() {
    return {
        .authorizationStatus = [] { return CameraDeviceAccess::currentStatus(); },
        .requestAccess =
            [this](OnceCallable<void(bool)> completion) {
                main_.post([completion = std::move(completion)]() mutable {
                    completion(CameraDeviceAccess::currentStatus() == CameraAuthorizationStatus::authorized);
                });
            },
        .startPreview =
            [this](CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion) {
                std::string failure;
                if (auto* loaded = capture(failure)) {
                    loaded->startPreview(std::move(stream), std::move(completion));
                } else {
                    // On a failed load the completion is called before this closure returns, so a
                    // caller must be ready for that.
                    completion(std::move(failure));
                }
            },
        .stopPreview =
            [this](OnceCallable<void()> completion) {
                // Tests the member instead of calling capture(), because stopping must not load
                // the module; with no capture there is nothing to stop and the completion runs at
                // once.
                if (capture_) {
                    capture_->stopPreview(std::move(completion));
                } else {
                    completion();
                }
            },
        .copyPhoto =
            [this](bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) {
                std::string failure;
                if (auto* loaded = capture(failure)) {
                    loaded->copyPhoto(isMirrored, std::move(completion));
                } else {
                    completion(std::move(failure));
                }
            },
        .openSystemSettings = openCameraSettings,
    };
}

} // namespace kestrovane
