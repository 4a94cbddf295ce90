#include "MediaFeature/MediaClients.hpp"

namespace kestrovane {

MediaPlaybackClient MediaPlaybackClient::unavailable() {
    return {
        .currentPlayback = [](const ReadingCompletion& completion) { completion(std::nullopt); },
        .perform = [](MediaPlaybackControl, MediaPlaybackSource,
                      const std::function<void()>& completion) { completion(); },
        .seek = [](double, MediaPlaybackSource, const std::function<void()>& completion) { completion(); },
        .availableOutputDevices = [] { return std::vector<MediaPlaybackOutputDevice>(); },
        .setOutputDevice = [](std::uint32_t, const std::function<void(bool)>& completion) { completion(false); },
    };
}

MediaPlayerClient MediaPlayerClient::unavailable() {
    return {
        .applicationPath = [](MediaPlaybackSource) { return std::optional<std::string>(); },
        .activate = [](MediaPlaybackSource) { return false; },
        .open = [](MediaPlaybackSource, const std::function<void(bool)>& completion) { completion(false); },
    };
}

} // namespace kestrovane
