/*
 * Turns the input into a player's property object, reads it into a status and compares that status
 * with what was sent. The same status is then written as reply text and parsed again for two
 * playback sources, so one input covers the way from raw properties to the snapshot. Expected
 * values are looked up in the properties directly, which keeps them independent of the reader
 * under test.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "MediaFeature/MediaPlaybackReply.hpp"
#include "MediaFeature/MprisPlayerStatus.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

namespace kestrovane::fuzz {
namespace {

// The player's properties: CBOR carries every JSON type and more (binary, any
// number), so the fuzzer can put any type anywhere; inputs that are not CBOR are
// read as JSON text.
nlohmann::json playerProperties(Input input) {
    // Starting as discarded matters: when from_cbor throws, the assignment does not happen and the
    // value still leads on to the JSON text attempt.
    nlohmann::json value = nlohmann::json::value_t::discarded;
    try {
        // Even without exceptions asked for, the reader throws for an array longer than memory.
        value = nlohmann::json::from_cbor(input.begin(), input.end(), true, false,
                                          nlohmann::json::cbor_tag_handler_t::ignore);
    } catch (const nlohmann::json::exception&) {
    }
    if (value.is_discarded()) {
        value = nlohmann::json::parse(input.begin(), input.end(), nullptr, false);
    }
    // Input that neither reader accepts becomes null, so the status reader is also run on
    // properties that are no object.
    return value.is_discarded() ? nlohmann::json() : value;
}

// The result points into the object and is valid only while that object lives. Null stands both
// for a missing key and for a value that is no object, so callers need not tell them apart.
const nlohmann::json* propertyMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Only a value sent as a string is held to an exact reading. A missing value or one of another
// type passes, whatever was read for it.
void requireVerbatimText(const nlohmann::json* sent, const std::string& read, const char* what) {
    if (sent && sent->is_string()) {
        require(read == sent->get<std::string>(), what);
    }
}

} // namespace

void checkMprisMetadata(Input input) {
    const auto properties = playerProperties(input);
    const auto status = MprisValues::playerStatus(properties);

    const auto* metadata = propertyMember(properties, "Metadata");
    // A named null value lets the tags below be bound by reference in both cases, so pointers
    // taken from them stay valid to the end of the function.
    const auto& noMetadata = nlohmann::json();
    const auto& tags = metadata ? *metadata : noMetadata;
    requireVerbatimText(propertyMember(properties, "PlaybackStatus"), status.playbackStatus,
                        "a text state reads as sent");
    requireVerbatimText(propertyMember(tags, "xesam:title"), status.title, "a text title reads as sent");
    requireVerbatimText(propertyMember(tags, "xesam:album"), status.album, "a text album reads as sent");
    requireVerbatimText(propertyMember(tags, "mpris:artUrl"), status.artURL, "a text artwork address reads as sent");
    for (const auto& artist : status.artists) {
        require(!artist.empty(), "no artist is empty");
    }
    // Both readers store integers from zero up as unsigned, so this picks out the negative ones:
    // -5 has to come back as -5, while 5 is not compared here.
    if (const auto* length = propertyMember(tags, "mpris:length");
        length && length->is_number_integer() && !length->is_number_unsigned()) {
        require(status.lengthMicroseconds == length->get<std::int64_t>(), "an integer length reads as sent");
    }

    // Into the playback model, as each player slot reads it.
    const auto state = text::lowercased(text::trimmed(status.playbackStatus));
    for (const auto source : {MediaPlaybackSource::music, MediaPlaybackSource::spotify}) {
        const auto reply = MprisValues::playbackReplyText(source, status);
        // The time handed in is a constant, so the same input gives the same snapshot on every
        // run.
        const auto snapshot =
            MediaPlaybackReply::parse(reply, source, std::nullopt, WallTime(std::chrono::hours(24 * 365 * 56)));
        // Having no snapshot is accepted in any state. The requirements below bind only a snapshot
        // that was made.
        if (!snapshot) {
            continue;
        }
        require(state == "playing" || state == "paused", "only a playing or paused player shows");
        require(snapshot->isPlaying == (state == "playing"), "the play state is the player's");
        require(std::isfinite(snapshot->duration) && std::isfinite(snapshot->position), "the card's times are finite");
        require(!snapshot->title.empty(), "a shown track has a title");
    }
}

} // namespace kestrovane::fuzz
