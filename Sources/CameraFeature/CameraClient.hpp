#pragma once

#include "CameraFeature/CameraFrame.hpp"
#include "CameraFeature/CameraValues.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// How the camera model reaches the camera. Every operation is called on the main
// thread, and every completion and stream handler runs there, each exactly once
// unless said otherwise.
struct CameraClient {
    // The user-readable reason an operation failed; none on success.
    using Failure = std::optional<std::string>;

    // The frames of one started preview. The consumer's token is its
    // subscription: once cancelled, no handler runs again and the service stops
    // the capture it started for it.
    struct FrameStream {
        CancellationToken subscription;
        std::function<void(const CameraFrame& frame)> onFrame;
        // The stream ended: the preview was stopped, replaced or failed.
        std::function<void()> onEnd;
    };

    std::function<CameraAuthorizationStatus()> authorizationStatus;
    std::function<void(OnceCallable<void(bool granted)> completion)> requestAccess;
    // Starts the capture and feeds `stream` once `completion` has heard no failure;
    // a failed start never calls the stream's handlers.
    std::function<void(FrameStream stream, OnceCallable<void(Failure)> completion)> startPreview;
    // Stops the capture; the stream of the last start ends.
    std::function<void(OnceCallable<void()> completion)> stopPreview;
    // Puts the newest frame on the clipboard at full size, flipped like the
    // preview when `isMirrored`.
    std::function<void(bool isMirrored, OnceCallable<void(Failure)> completion)> copyPhoto;
    // Opens the desktop's camera settings and answers whether they opened.
    std::function<void(OnceCallable<void(bool opened)> completion)> openSystemSettings;
};

} // namespace kestrovane
