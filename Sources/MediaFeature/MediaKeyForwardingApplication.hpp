#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace kestrovane {

// A player the keyboard's media keys can be sent to, known by its application id
// (an application id of the media players' mapping, or a desktop-file id).
struct MediaKeyForwardingApplication {
    static constexpr const char* defaultPlayPauseCommand = "playpause";
    static constexpr const char* defaultNextTrackCommand = "next track";
    static constexpr const char* defaultPreviousTrackCommand = "previous track";

    std::string displayName{};
    std::string bundleIdentifier{};
    std::string playPauseCommand = defaultPlayPauseCommand;
    std::string nextTrackCommand = defaultNextTrackCommand;
    std::string previousTrackCommand = defaultPreviousTrackCommand;

    [[nodiscard]] const std::string& id() const { return bundleIdentifier; }

    bool operator==(const MediaKeyForwardingApplication&) const = default;
};

// {"displayName", "bundleIdentifier", "playPauseCommand", "nextTrackCommand",
// "previousTrackCommand"}; the two names are required, a missing or null verb
// takes its default. Decoding throws JsonDecodingError.
void to_json(nlohmann::json& json, const MediaKeyForwardingApplication& application);
void from_json(const nlohmann::json& json, MediaKeyForwardingApplication& application);

// The built-in targets, Music first: without a selection, the first is the target.
namespace MediaKeyForwardingApplicationCatalog {

[[nodiscard]] const std::vector<MediaKeyForwardingApplication>& builtInApplications();

} // namespace MediaKeyForwardingApplicationCatalog
} // namespace kestrovane

template <> struct std::hash<kestrovane::MediaKeyForwardingApplication> {
    std::size_t operator()(const kestrovane::MediaKeyForwardingApplication& application) const noexcept;
};
