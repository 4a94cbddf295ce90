#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What a player reports about its current track.
struct MprisPlayerStatus {
    std::string playbackStatus{}; // "Playing", "Paused", "Stopped"
    std::string title{};
    std::vector<std::string> artists{};
    std::string album{};
    std::optional<std::int64_t> lengthMicroseconds{};
    std::string artURL{};
    std::string trackID{};
    std::int64_t positionMicroseconds = 0;
};

// Reading what MPRIS players send. Players put any type where the interface names
// one (a number as text, a single artist as a string, a length as a double), so
// each value is read leniently and a value of no usable type reads as absent.
// Values arrive as JSON: D-Bus dictionaries as objects, arrays as arrays, object
// paths as strings.
namespace MprisValues {

// Strings as they are; numbers and booleans as their text; anything else empty.
[[nodiscard]] std::string text(const nlohmann::json& value);
// Integers, integral texts and doubles that fit in 64 bits (cut towards zero).
[[nodiscard]] std::optional<std::int64_t> integer(const nlohmann::json& value);
// An array's texts, or a lone value's text; empty texts are left out.
[[nodiscard]] std::vector<std::string> texts(const nlohmann::json& value);

// The status from the Player interface's properties ("PlaybackStatus" and the
// "Metadata" dictionary); the position is asked for separately.
[[nodiscard]] MprisPlayerStatus playerStatus(const nlohmann::json& playerProperties);

// The now-playing reply for the status, in the units the reply uses for `source`;
// empty for a stopped player.
[[nodiscard]] std::string playbackReplyText(MediaPlaybackSource source, const MprisPlayerStatus& status);

} // namespace MprisValues
} // namespace kestrovane
