/*
 * Converts forwarding targets to and from JSON, lists the built-in ones and hashes them. Decoding
 * fills absent verbs with the defaults, while encoding writes all five fields, so a decoded target
 * comes back out with its verbs spelled out.
 */
#include "MediaFeature/MediaKeyForwardingApplication.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

// Only an absent or null member takes the fallback; a member of the wrong type still goes to
// decoding::string and fails there instead of being replaced quietly.
std::string verbOrDefault(const nlohmann::json& json, std::string_view key, const char* fallback) {
    const auto* member = decoding::optionalMember(json, key);
    return member ? decoding::string(*member, key) : std::string(fallback);
}

} // namespace

void to_json(nlohmann::json& json, const MediaKeyForwardingApplication& application) {
    json = {
        {"displayName", application.displayName},
        {"bundleIdentifier", application.bundleIdentifier},
        {"playPauseCommand", application.playPauseCommand},
        {"nextTrackCommand", application.nextTrackCommand},
        {"previousTrackCommand", application.previousTrackCommand},
    };
}

void from_json(const nlohmann::json& json, MediaKeyForwardingApplication& application) {
    // The whole value is built before it is assigned, so a member that fails to decode leaves
    // application as it was. An object with just the two names gets "playpause", "next track" and
    // "previous track".
    application = {
        .displayName = decoding::string(decoding::requiredMember(json, "displayName"), "displayName"),
        .bundleIdentifier = decoding::string(decoding::requiredMember(json, "bundleIdentifier"), "bundleIdentifier"),
        .playPauseCommand =
            verbOrDefault(json, "playPauseCommand", MediaKeyForwardingApplication::defaultPlayPauseCommand),
        .nextTrackCommand =
            verbOrDefault(json, "nextTrackCommand", MediaKeyForwardingApplication::defaultNextTrackCommand),
        .previousTrackCommand =
            verbOrDefault(json, "previousTrackCommand", MediaKeyForwardingApplication::defaultPreviousTrackCommand),
    };
}

const std::vector<MediaKeyForwardingApplication>& MediaKeyForwardingApplicationCatalog::builtInApplications() {
    // Built once, on the first call, and shared by reference afterwards. The verbs are left out,
    // so both entries use the defaults.
    static const std::vector<MediaKeyForwardingApplication> applications = {
        {.displayName = "Music", .bundleIdentifier = "com.apple.Music"},
        {.displayName = "Spotify", .bundleIdentifier = "com.spotify.client"},
    };
    return applications;
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::MediaKeyForwardingApplication>::operator()(
    const kestrovane::MediaKeyForwardingApplication& application) const noexcept {
    // Covers the same five fields as the defaulted equality, so equal applications hash alike. A
    // field added to the struct can be added here too, but one left out of the comparison must not
    // be hashed.
    return kestrovane::hashing::of(application.displayName, application.bundleIdentifier, application.playPauseCommand,
                                   application.nextTrackCommand, application.previousTrackCommand);
}
