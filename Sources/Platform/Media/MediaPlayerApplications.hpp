#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace kestrovane {

class DesktopWorkspace;

// The desktop entry of each slot's player as the last poll found it, so the UI
// thread can name, raise and start the player without asking the bus.
class MediaPlayerApplications {
public:
    explicit MediaPlayerApplications(DesktopWorkspace& workspace);

    // Looks the entry up when it changed; called off the UI thread.
    void record(MediaPlaybackSource source, const std::optional<std::string>& desktopFileID);

    [[nodiscard]] std::optional<std::string> desktopFileID(MediaPlaybackSource source) const;
    [[nodiscard]] std::optional<std::string> path(MediaPlaybackSource source) const;

private:
    struct Entry {
        std::optional<std::string> desktopFileID;
        std::optional<std::string> path;
    };

    DesktopWorkspace& workspace_;
    mutable std::mutex mutex_;
    std::array<Entry, 2> entries_{};
};

} // namespace kestrovane
