/*
 * Stands in for a camera service so that tests decide when and how each request is answered. The
 * client it hands out logs requests and queues their completions; the test then releases them
 * oldest first, and feeds frames into the streams it was given. Opening the settings is the
 * exception and is answered at once. The client's functions point back at the fake, so the fake
 * must outlive the client and stay where it is.
 */
#pragma once

#include "CameraFeature/CameraClient.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::camera_test {

// A camera whose answers the test hands out: each call is recorded and its
// completion held until the test releases it, on the test's (main) thread.
struct FakeCameraClient {
    // Read at each query, so a change shows up in a client made earlier. Granting access does not
    // update it; the test sets it itself.
    CameraAuthorizationStatus status = CameraAuthorizationStatus::authorized;
    // Whether the desktop has camera settings to open.
    bool settingsOpen = true;
    // Requests in order of arrival; status queries are not logged.
    std::vector<std::string> calls;
    std::deque<OnceCallable<void(bool)>> accessRequests;
    // Holds unanswered starts only, while streams keeps them all: after two starts and one
    // finishStart, one completion is left here but two streams.
    std::deque<OnceCallable<void(CameraClient::Failure)>> starts;
    std::deque<OnceCallable<void()>> stops;
    std::deque<OnceCallable<void(CameraClient::Failure)>> photos;
    // One entry per photo request, kept after its completion is released.
    std::vector<bool> photoMirroring;
    // The streams handed to every start, newest last.
    std::vector<CameraClient::FrameStream> streams;

    [[nodiscard]] CameraClient client() {
        return {
            .authorizationStatus = [this] { return status; },
            .requestAccess =
                [this](OnceCallable<void(bool)> completion) {
                    calls.emplace_back("requestAccess");
                    accessRequests.push_back(std::move(completion));
                },
            .startPreview =
                [this](CameraClient::FrameStream stream, OnceCallable<void(CameraClient::Failure)> completion) {
                    calls.emplace_back("startPreview");
                    streams.push_back(std::move(stream));
                    starts.push_back(std::move(completion));
                },
            .stopPreview =
                [this](OnceCallable<void()> completion) {
                    calls.emplace_back("stopPreview");
                    stops.push_back(std::move(completion));
                },
            .copyPhoto =
                [this](bool isMirrored, OnceCallable<void(CameraClient::Failure)> completion) {
                    calls.emplace_back("copyPhoto");
                    photoMirroring.push_back(isMirrored);
                    photos.push_back(std::move(completion));
                },
            .openSystemSettings =
                [this](OnceCallable<void(bool)> completion) {
                    calls.emplace_back("openSystemSettings");
                    // Runs the completion before the call returns.
                    completion(settingsOpen);
                },
        };
    }

    // Needs a pending completion, as front() on an empty queue is undefined. The entry is removed
    // before it is called, so a completion may issue a new request that lands in the same queue.
    static void release(auto& queue, auto... answer) {
        auto completion = std::move(queue.front());
        queue.pop_front();
        completion(answer...);
    }
    void grantAccess(bool granted) { release(accessRequests, granted); }
    // Without an argument the start succeeds.
    void finishStart(CameraClient::Failure failure = std::nullopt) { release(starts, std::move(failure)); }
    void finishStop() { release(stops); }
    void finishPhoto(CameraClient::Failure failure = std::nullopt) { release(photos, std::move(failure)); }

    // Feeds the newest stream, as the service would, unless its consumer left.
    void sendFrame(const CameraFrame& frame, std::size_t stream = npos) {
        // By default the newest stream; index 0 after two starts reaches the older one. With no
        // stream yet, the index wraps around and at() throws.
        const auto& target = streams.at(stream == npos ? streams.size() - 1 : stream);
        if (!target.subscription.isCancelled()) {
            target.onFrame(frame);
        }
    }
    void endStream(std::size_t stream = npos) {
        const auto& target = streams.at(stream == npos ? streams.size() - 1 : stream);
        // A stream that ends stays in the list, so later indexes do not shift.
        if (!target.subscription.isCancelled()) {
            target.onEnd();
        }
    }

    // Usable above its declaration because default arguments and member bodies see the complete
    // class.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

// A frame with its own picture.
inline CameraFrame frame(std::uint64_t sequence, int width = 4, int height = 3) {
    // Allocated anew on each call, so two frames differ in image pointer even when their pixels
    // match.
    auto image = std::make_shared<CameraImage>();
    image->width = width;
    image->height = height;
    // Four bytes per pixel without padding: the default 4 by 3 picture has 16 bytes per line and
    // 48 in total.
    image->bytesPerLine = width * 4;
    image->pixels.assign(static_cast<std::size_t>(image->bytesPerLine * height), 0x80);
    return {.image = std::move(image), .sequence = sequence};
}

} // namespace kestrovane::camera_test
