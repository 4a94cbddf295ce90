#include "MediaFeature/MediaClients.hpp"

namespace kestrovane {

// Each completion runs inside the call itself, before it returns, so a caller must have its own
// state ready before calling.
MediaPlaybackClient MediaPlaybackClient::unavailable() {
    return {
        .currentPlayback = [](ReadingCompletion completion) { completion(std::nullopt); },
        .perform = [](MediaPlaybackControl, MediaPlaybackSource, OnceCallable<void()> completion) { completion(); },
        .seek = [](double, MediaPlaybackSource, OnceCallable<void()> completion) { completion(); },
        .availableOutputDevices = [] { return std::vector<MediaPlaybackOutputDevice>(); },
        .setOutputDevice = [](std::uint32_t, OnceCallable<void(bool)> completion) { completion(false); },
    };
}

MediaPlayerClient MediaPlayerClient::unavailable() {
    return {
        .applicationPath = [](MediaPlaybackSource) { return std::optional<std::string>(); },
        .activate = [](MediaPlaybackSource) { return false; },
        .open =
            [](MediaPlaybackSource source, OpenCompletion completion) {
                // Passing a sentence rather than an empty optional is what marks the opening as
                // failed.
                completion("Could not open " + std::string(name(source)) + ": players cannot be started here.");
            },
    };
}

} // namespace kestrovane
