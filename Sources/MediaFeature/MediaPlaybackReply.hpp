#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The now-playing reply every player backend writes: seven texts joined by the
// record separator (code 30), or an empty text for a stopped or silent player.
struct MediaPlaybackReplyFields {
    std::string state{};
    std::string title{};
    std::string artist{};
    std::string album{};
    std::string duration{}; // whole seconds for Music, milliseconds for Spotify
    std::string position{}; // whole seconds
    std::string artwork{};

    bool operator==(const MediaPlaybackReplyFields&) const = default;
};

namespace MediaPlaybackReply {

inline constexpr char fieldSeparator = '\x1e';

// A separator inside a field is left out.
[[nodiscard]] std::string text(const MediaPlaybackReplyFields& fields);

// None for an empty reply, fewer than seven fields or a state other than playing
// or paused (any letter case). Numbers that do not parse count as 0; a Spotify
// duration above 10000 is taken as milliseconds.
[[nodiscard]] std::optional<MediaPlaybackSnapshot> parse(std::string_view reply, MediaPlaybackSource source,
                                                         std::optional<MediaPlaybackOutputDevice> outputDevice,
                                                         WallTime capturedAt);

// A path beginning with "/" becomes its file URL; other text stays; blank text is none.
[[nodiscard]] std::optional<std::string> normalizedArtworkURL(std::string_view artwork);

// The target in whole seconds, halves away from zero, never below 0; none for a
// target that is not finite or does not fit in 64 bits, which is never sent.
[[nodiscard]] std::optional<std::int64_t> seekTarget(double seconds);

} // namespace MediaPlaybackReply

} // namespace kestrovane
