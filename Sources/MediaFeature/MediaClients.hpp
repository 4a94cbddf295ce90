#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// How the media feature reaches the players. The asynchronous operations call
// their completion exactly once, on the main thread; none of them fails: a reading
// that fails is none. The synchronous ones are called on the main thread and
// answer at once.
struct MediaPlaybackClient {
    using ReadingCompletion = OnceCallable<void(std::optional<MediaPlaybackSnapshot>)>;

    // One fresh reading of the active player; `capturedAt` is its moment.
    std::function<void(ReadingCompletion completion)> currentPlayback;
    std::function<void(MediaPlaybackControl control, MediaPlaybackSource source, OnceCallable<void()> completion)>
        perform;
    std::function<void(double position, MediaPlaybackSource source, OnceCallable<void()> completion)> seek;
    // In the order to show them.
    std::function<std::vector<MediaPlaybackOutputDevice>()> availableOutputDevices;
    std::function<void(std::uint32_t deviceID, OnceCallable<void(bool switched)> completion)> setOutputDevice;

    // No player: no reading, commands that do nothing, no devices, switches that fail.
    [[nodiscard]] static MediaPlaybackClient unavailable();
};

// The player applications themselves.
struct MediaPlayerClient {
    // The player's desktop entry, shown as the "Open" row's icon.
    std::function<std::optional<std::string>(MediaPlaybackSource source)> applicationPath;
    // Raises the running player; false when it is not running.
    std::function<bool(MediaPlaybackSource source)> activate;
    // Starts the player; the completion hears nothing once it started, else the
    // sentence saying why it did not and what to do ("… is not installed. …").
    using OpenCompletion = OnceCallable<void(std::optional<std::string> failure)>;
    std::function<void(MediaPlaybackSource source, OpenCompletion completion)> open;

    // No player application: no path, activating and opening fail.
    [[nodiscard]] static MediaPlayerClient unavailable();
};

// The encoded artwork image at an address; none when it cannot be had. Only the
// now-playing card reads it.
struct MediaArtworkDataClient {
    using DataCompletion = OnceCallable<void(std::optional<std::vector<std::uint8_t>>)>;

    std::function<void(const std::string& url, CancellationToken token, DataCompletion completion)> data;
};

} // namespace kestrovane
