/*
 * Derives what can be shown from one stored player reading: the source's name, texts that identify
 * the track, and a position carried forward from the capture time. The id text is built on the
 * track identity and the progress fraction on the estimated position, so a change to either base
 * reaches both. Nothing here keeps state or reads a clock; the caller passes the date.
 */
#include "MediaFeature/MediaPlaybackValues.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <chrono>

namespace kestrovane {

namespace {

// Keeps neighbouring fields apart, so title "ab" with artist "c" gives another identity than "a"
// with "bc".
constexpr char unitSeparator = '\x1f';

// Raised to 0 when negative; NaN reads as 0.
double atLeastZero(double value) {
    // Any comparison with NaN is false, which is what sends NaN to 0.
    return value > 0 ? value : 0;
}

} // namespace

double secondsBetween(WallTime from, WallTime to) {
    return std::chrono::duration<double>(to - from).count();
}

std::string_view name(MediaPlaybackSource source) {
    return source == MediaPlaybackSource::music ? "Music" : "Spotify";
}

std::optional<MediaPlaybackSource> mediaPlaybackSourceNamed(std::string_view text) {
    for (const auto source : {MediaPlaybackSource::music, MediaPlaybackSource::spotify}) {
        if (text == name(source)) {
            return source;
        }
    }
    return std::nullopt;
}

std::optional<MediaPlaybackOutputDevice> MediaPlaybackOutputDevice::make(std::optional<std::uint32_t> id,
                                                                         const std::optional<std::string>& name,
                                                                         MediaPlaybackOutputDeviceKind kind) {
    if (!name) {
        return std::nullopt;
    }
    auto trimmedName = text::trimmed(*name);
    if (trimmedName.empty()) {
        return std::nullopt;
    }
    return MediaPlaybackOutputDevice{.id = id, .name = std::move(trimmedName), .kind = kind};
}

std::string MediaPlaybackSnapshot::trackIdentity() const {
    std::string identity(name(source));
    // The duration is part of the identity, so the same title reported with a new length counts as
    // another track.
    for (const auto& part : {title, artist, album, doubleText(duration)}) {
        identity += unitSeparator;
        identity += part;
    }
    return identity;
}

std::string MediaPlaybackSnapshot::id() const {
    return trackIdentity() + unitSeparator + artworkURL.value_or("") + unitSeparator +
           (isPlaying ? "playing" : "paused");
}

double MediaPlaybackSnapshot::estimatedPosition(WallTime date) const {
    if (!isPlaying) {
        // A stored position beyond the duration is kept as the player reported it.
        const double upper = duration >= position ? duration : position;
        return std::min(atLeastZero(position), upper);
    }
    // Without a length there is no end to stop at, so the position is not run forward.
    if (duration <= 0) {
        return atLeastZero(position);
    }
    // With position 170, duration 180 and 15 seconds gone, this is 185 and the result is 180; a
    // date before the capture moves it back, to 0 at the lowest.
    const double extrapolated = position + secondsBetween(capturedAt, date);
    if (extrapolated < 0) {
        return 0;
    }
    // A NaN position stays NaN here; the seek drops it.
    return duration < extrapolated ? duration : extrapolated;
}

double MediaPlaybackSnapshot::progress(WallTime date) const {
    if (duration <= 0) {
        return 0;
    }
    const double fraction = estimatedPosition(date) / duration;
    // A paused position of 200 in a 180-second track is capped at 1, and a NaN fraction fails the
    // comparison and gives 0.
    return fraction > 0 ? std::min(fraction, 1.0) : 0;
}

MediaPlaybackConfiguration MediaPlaybackConfiguration::make(double disappearanceGrace,
                                                            std::int64_t maximumPendingControlOperations) {
    return {.disappearanceGrace = disappearanceGrace,
            .maximumPendingControlOperations = std::max<std::int64_t>(maximumPendingControlOperations, 1)};
}

} // namespace kestrovane
