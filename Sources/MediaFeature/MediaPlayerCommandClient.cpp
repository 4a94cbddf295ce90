/*
 * Translates transport verbs into player method names through one table and builds the two kinds
 * of command error. The verb check asks the same lookup, so a new table row is both accepted and
 * translated.
 */
#include "MediaFeature/MediaPlayerCommandClient.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> verbMethods{{
    {"playpause", "PlayPause"},
    {"next track", "Next"},
    {"previous track", "Previous"},
    {"play", "Play"},
    {"pause", "Pause"},
    {"stop", "Stop"},
}};

} // namespace

MediaPlayerCommandError::MediaPlayerCommandError(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

// The error name survives only inside the text; as equality compares kind and text, failures
// differing in name alone are unequal.
MediaPlayerCommandError MediaPlayerCommandError::executionFailed(std::string errorName, std::string message) {
    return {Kind::executionFailed, errorName + ": " + message};
}

MediaPlayerCommandError MediaPlayerCommandError::couldNotSend(const std::string& verb, const std::string& target) {
    return {Kind::couldNotSend, "\"" + verb + "\" cannot be sent to " + target +
                                    ": it is not a player command, or the player is not running."};
}

bool MediaPlayerCommandClient::isPlayerVerb(std::string_view verb) {
    return playerMethod(verb).has_value();
}

std::optional<std::string> MediaPlayerCommandClient::playerMethod(std::string_view verb) {
    for (const auto& [name, method] : verbMethods) {
        // The match is exact, including case: "next track" gives "Next", while "next" or "Play"
        // gives none.
        if (name == verb) {
            return std::string(method);
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
