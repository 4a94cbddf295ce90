#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The players the launcher reads; the name is also what the user reads.
enum class MediaPlaybackSource { music, spotify };

// "Music" or "Spotify".
[[nodiscard]] std::string_view name(MediaPlaybackSource source);
// None for anything but the exact names.
[[nodiscard]] std::optional<MediaPlaybackSource> mediaPlaybackSourceNamed(std::string_view text);

// The time from `from` to `to` in seconds; negative when `to` is earlier.
[[nodiscard]] double secondsBetween(WallTime from, WallTime to);

enum class MediaPlaybackControl { previous, playPause, next };

// What an output device is; only its icon depends on it.
enum class MediaPlaybackOutputDeviceKind {
    airPodsMax,
    airPodsPro,
    airPods,
    homePodMini,
    homePod,
    macMini,
    macBook,
    display,
    headphones,
    airPlay,
    speaker,
};

struct MediaPlaybackOutputDevice {
    // A device without one is listed but can never be selected.
    std::optional<std::uint32_t> id{};
    std::string name{};
    MediaPlaybackOutputDeviceKind kind = MediaPlaybackOutputDeviceKind::speaker;

    // The name trimmed of white space and line breaks; none when nothing is left.
    [[nodiscard]] static std::optional<MediaPlaybackOutputDevice>
    make(std::optional<std::uint32_t> id, const std::optional<std::string>& name, MediaPlaybackOutputDeviceKind kind);

    bool operator==(const MediaPlaybackOutputDevice&) const = default;
};

// One reading of the active player.
struct MediaPlaybackSnapshot {
    MediaPlaybackSource source = MediaPlaybackSource::music;
    std::string title{};
    std::string artist{};
    std::string album{};
    bool isPlaying = false;
    double duration = 0; // seconds; 0 or less when the player reports none
    double position = 0; // seconds, true at `capturedAt`
    std::optional<std::string> artworkURL{};
    std::optional<MediaPlaybackOutputDevice> outputDevice{};
    WallTime capturedAt{};

    // The track, whatever its play state and position.
    [[nodiscard]] std::string trackIdentity() const;
    // Also changes with the artwork address and the play state.
    [[nodiscard]] std::string id() const;
    // The position extrapolated to `date` (seconds).
    [[nodiscard]] double estimatedPosition(WallTime date) const;
    // The fraction of the track played at `date`, 0...1.
    [[nodiscard]] double progress(WallTime date) const;

    // Doubles compare numerically, so a NaN never equals anything.
    bool operator==(const MediaPlaybackSnapshot&) const = default;
};

// What the playback model publishes; empty at first.
struct MediaPlaybackState {
    std::optional<MediaPlaybackSnapshot> playback{};
    std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection{};

    bool operator==(const MediaPlaybackState&) const = default;
};

// Timing and capacity of a playback model.
struct MediaPlaybackConfiguration {
    // How long the last playback stays shown after the player stops answering.
    double disappearanceGrace = 0; // seconds
    // How many transport commands may wait behind the running one.
    std::int64_t maximumPendingControlOperations = 1;

    // A pending-operation limit below 1 is raised to 1.
    [[nodiscard]] static MediaPlaybackConfiguration make(double disappearanceGrace,
                                                         std::int64_t maximumPendingControlOperations);

    bool operator==(const MediaPlaybackConfiguration&) const = default;
};

} // namespace kestrovane
