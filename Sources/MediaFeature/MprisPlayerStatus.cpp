/*
 * Reads a player's loosely typed JSON properties into a status and writes that status as a
 * now-playing reply. Values pass through lenient readers that turn an unusable type into an empty
 * text, an empty list or no number, so a malformed property does not stop the rest from being
 * read. The caller fills in the position between the two steps, since the properties read here do
 * not supply it.
 */
#include "MediaFeature/MprisPlayerStatus.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "MediaFeature/MediaPlaybackReply.hpp"

#include <charconv>
#include <cmath>

namespace kestrovane::MprisValues {
namespace {

constexpr double microsecondsPerSecond = 1'000'000;
// 2^63: doubles below it (and from -2^63 on) fit in 64 bits.
constexpr double integerLimit = 9223372036854775808.0;

// Rounds to the nearest whole number, halves away from zero: 215.5 becomes "216".
std::string wholeNumber(double value) {
    return std::to_string(std::llround(value));
}

// Returns a reference, either into the given object or to a shared null value, so the object must
// outlive the result. Because a lookup in that null is again absent, lookups can be chained
// without checks.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json absent;
    if (!object.is_object()) {
        return absent;
    }
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

} // namespace

std::string text(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    // The library counts unsigned numbers as integers too, so they are told apart here; reading
    // one above the signed maximum as signed would change its value.
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                          : std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        return value.dump();
    }
    return {};
}

std::optional<std::int64_t> integer(const nlohmann::json& value) {
    // This has to come before the general integer test, which also accepts unsigned numbers and
    // would skip the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT64_MAX) ? std::optional(static_cast<std::int64_t>(number))
                                                               : std::nullopt;
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const auto number = std::trunc(value.get<double>());
        // The range is checked before the cast because converting a double that does not fit is
        // undefined behaviour. The upper bound is exclusive, as 2^63 itself is one too large.
        return std::isfinite(number) && number >= -integerLimit && number < integerLimit
                   ? std::optional(static_cast<std::int64_t>(number))
                   : std::nullopt;
    }
    if (value.is_string()) {
        const auto& digits = value.get_ref<const std::string&>();
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text must be digits with an optional minus: "180" is read, while "180 ms",
        // "1.5" and "+5" give none.
        return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? std::optional(number)
                                                                                               : std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> texts(const nlohmann::json& value) {
    std::vector<std::string> result;
    auto add = [&result](const nlohmann::json& item) {
        // Dropping empty texts here keeps stray ", " separators out of the joined artists later.
        if (auto itemText = text(item); !itemText.empty()) {
            result.push_back(std::move(itemText));
        }
    };
    if (value.is_array()) {
        for (const auto& item : value) {
            add(item);
        }
    } else {
        add(value);
    }
    return result;
}

MprisPlayerStatus playerStatus(const nlohmann::json& playerProperties) {
    // Without a metadata dictionary this is the shared null, and the fields read from it below
    // come out empty or absent.
    const auto& metadata = member(playerProperties, "Metadata");
    return {
        .playbackStatus = text(member(playerProperties, "PlaybackStatus")),
        .title = text(member(metadata, "xesam:title")),
        .artists = texts(member(metadata, "xesam:artist")),
        .album = text(member(metadata, "xesam:album")),
        .lengthMicroseconds = integer(member(metadata, "mpris:length")),
        .artURL = text(member(metadata, "mpris:artUrl")),
        .trackID = text(member(metadata, "mpris:trackid")),
    };
}

std::string playbackReplyText(MediaPlaybackSource source, const MprisPlayerStatus& status) {
    // Lowercasing serves both the comparison and the state written into the reply.
    const auto state = text::lowercased(status.playbackStatus);
    if (state == "stopped") {
        return {};
    }
    const bool isSpotify = source == MediaPlaybackSource::spotify;
    // Spotify's scripting reported milliseconds and Music's seconds; the reply keeps those units.
    const double length = static_cast<double>(status.lengthMicroseconds.value_or(0));
    // A length of 215500000 microseconds is written as "215500" for Spotify and "216" for Music,
    // and an absent length as "0". The position is in seconds for both, and the artwork address is
    // passed on for Spotify alone.
    return MediaPlaybackReply::text({
        .state = state,
        .title = status.title,
        .artist = text::joined(status.artists, ", "),
        .album = status.album,
        .duration = wholeNumber(isSpotify ? length / 1000 : length / microsecondsPerSecond),
        .position = wholeNumber(static_cast<double>(status.positionMicroseconds) / microsecondsPerSecond),
        .artwork = isSpotify ? status.artURL : std::string(),
    });
}

} // namespace kestrovane::MprisValues
