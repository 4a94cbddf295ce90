#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kestrovane {

// The audio outputs. Every call answers at once from any thread.
struct MediaOutputDeviceClient {
    std::function<std::optional<MediaPlaybackOutputDevice>()> current;
    // The default first.
    std::function<std::vector<MediaPlaybackOutputDevice>()> available;
    // Makes the device the default output; false when that failed.
    std::function<bool(std::uint32_t deviceID)> select;
};

} // namespace kestrovane
