/*
 * Converts between a player's fields and a single line of text, and turns such a reply into a
 * snapshot. Writing and parsing depend on the same order and number of fields, so a change to one
 * needs the same change in the other. A blank, short or stopped reply gives no snapshot, whereas
 * an unreadable number only becomes 0.
 */
#include "MediaFeature/MediaPlaybackReply.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

namespace kestrovane::MediaPlaybackReply {
namespace {

constexpr std::size_t fieldCount = 7;
constexpr double largestSpotifySeconds = 10000;

// A duration that cannot be read thus still gives a snapshot, but the model ignores seeks in it,
// since they need a duration above 0.
double numberOrZero(std::string_view piece) {
    const auto value = parseDouble(piece);
    return value ? *value : 0;
}

// Empty pieces are kept, so a missing album does not move the fields after it. The number of
// fields is one more than the number of separators.
std::vector<std::string> trimmedFields(std::string_view reply) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto end = reply.find(fieldSeparator, start);
        fields.push_back(text::trimmed(reply.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

} // namespace

std::string text(const MediaPlaybackReplyFields& fields) {
    const std::array<const std::string*, fieldCount> pieces{&fields.state,  &fields.title,    &fields.artist,
                                                            &fields.album,  &fields.duration, &fields.position,
                                                            &fields.artwork};
    std::string result;
    for (const auto* piece : pieces) {
        // This compares addresses, not contents, so an empty field further on still gets its
        // separator even when the first one is empty too.
        if (piece != pieces.front()) {
            result += fieldSeparator;
        }
        // A separator inside a player's text would shift every later field.
        std::copy_if(piece->begin(), piece->end(), std::back_inserter(result),
                     [](char character) { return character != fieldSeparator; });
    }
    return result;
}

std::optional<MediaPlaybackSnapshot> parse(std::string_view reply, MediaPlaybackSource source,
                                           std::optional<MediaPlaybackOutputDevice> outputDevice, WallTime capturedAt) {
    const auto whole = text::trimmed(reply);
    if (whole.empty()) {
        return std::nullopt;
    }
    const auto fields = trimmedFields(whole);
    if (fields.size() < fieldCount) {
        return std::nullopt;
    }
    const auto state = text::lowercased(fields[0]);
    if (state != "playing" && state != "paused") {
        return std::nullopt;
    }
    auto duration = numberOrZero(fields[4]);
    // Larger values are taken as milliseconds: 215000 becomes 215 seconds, while 240 stays as it
    // is.
    if (source == MediaPlaybackSource::spotify && duration > largestSpotifySeconds) {
        duration /= 1000;
    }
    return MediaPlaybackSnapshot{
        .source = source,
        .title = fields[1].empty() ? std::string(name(source)) : fields[1],
        .artist = fields[2],
        .album = fields[3],
        .isPlaying = state == "playing",
        .duration = duration,
        .position = numberOrZero(fields[5]),
        .artworkURL = normalizedArtworkURL(fields[6]),
        .outputDevice = std::move(outputDevice),
        .capturedAt = capturedAt,
    };
}

std::optional<std::string> normalizedArtworkURL(std::string_view artwork) {
    auto value = text::trimmed(artwork);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.starts_with('/')) {
        return fileURL(value);
    }
    return value;
}

std::optional<std::int64_t> seekTarget(double seconds) {
    // 2^63 is the first double past the largest 64-bit integer.
    constexpr double outOfRange = 9223372036854775808.0;
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    const auto rounded = std::round(seconds);
    // The range is checked before the cast because converting a double that does not fit into the
    // integer is undefined. Halves round away from zero, so 2.5 gives 3, and whatever rounds below
    // 1, such as 0.4 or -7, gives 0.
    if (rounded >= outOfRange || rounded < -outOfRange) {
        return std::nullopt;
    }
    return rounded < 1 ? 0 : static_cast<std::int64_t>(rounded);
}

} // namespace kestrovane::MediaPlaybackReply
