/*
 * Picks the player for a slot by filtering a list the caller supplies; nothing here talks to the
 * bus. Bus names are cut down to the part after the MPRIS prefix, and the rules build on that
 * part. The first match wins, so the order of the list decides between equals.
 */
#include "Platform/Media/MprisPlayerChoice.hpp"

#include <algorithm>

namespace kestrovane::MprisPlayerChoice {
namespace {

constexpr std::string_view desktopSuffix = ".desktop";

std::string_view withoutDesktopSuffix(std::string_view id) {
    return id.ends_with(desktopSuffix) ? id.substr(0, id.size() - desktopSuffix.size()) : id;
}

bool isOtherPlayer(const MprisPlayer& player) {
    return !belongsTo(player.busName, spotifyPlayerName) && !belongsTo(player.busName, ownPlayerName);
}

// Players that give no desktop entry are matched by their bus name.
bool hasDesktopEntry(const MprisPlayer& player, std::string_view id) {
    return player.desktopEntry.empty() ? belongsTo(player.busName, id) : player.desktopEntry == id;
}

} // namespace

// The result points into `busName`, which must outlive it. The bare prefix with nothing after it
// is no player.
std::optional<std::string_view> playerName(std::string_view busName) {
    if (!busName.starts_with(busNamePrefix) || busName.size() == busNamePrefix.size()) {
        return std::nullopt;
    }
    return busName.substr(busNamePrefix.size());
}

bool belongsTo(std::string_view busName, std::string_view player) {
    const auto name = playerName(busName);
    // The dot keeps longer names apart: "spotify.instance1" belongs to "spotify", "spotifyd" does
    // not. The index is in range because a name that starts with `player` without equalling it is
    // longer.
    return name && (*name == player || (name->starts_with(player) && (*name)[player.size()] == '.'));
}

std::optional<MprisPlayer> choose(MediaPlaybackSource source, const std::vector<MprisPlayer>& players,
                                  const std::optional<std::string>& musicDesktopID) {
    const auto first = [&](auto&& predicate) -> std::optional<MprisPlayer> {
        const auto found = std::find_if(players.begin(), players.end(), predicate);
        return found == players.end() ? std::nullopt : std::optional(*found);
    };
    if (source == MediaPlaybackSource::spotify) {
        return first([](const MprisPlayer& player) { return belongsTo(player.busName, spotifyPlayerName); });
    }
    if (musicDesktopID) {
        const auto id = withoutDesktopSuffix(*musicDesktopID);
        // When the configured player is not running the slot stays empty; no other player takes
        // its place.
        return first([&](const MprisPlayer& player) { return isOtherPlayer(player) && hasDesktopEntry(player, id); });
    }
    if (auto playing = first([](const MprisPlayer& player) { return isOtherPlayer(player) && player.isPlaying; })) {
        return playing;
    }
    return first(isOtherPlayer);
}

std::optional<MprisPlayer> forApplication(std::string_view applicationID, const std::vector<MprisPlayer>& players,
                                          const std::optional<std::string>& musicDesktopID) {
    if (applicationID == "com.apple.Music") {
        return choose(MediaPlaybackSource::music, players, musicDesktopID);
    }
    if (applicationID == "com.spotify.client") {
        return choose(MediaPlaybackSource::spotify, players, musicDesktopID);
    }
    if (applicationID.empty()) {
        return std::nullopt;
    }
    // The application id takes the place of the configured music player, so the Music rules apply,
    // including the one that leaves out Spotify and the launcher.
    return choose(MediaPlaybackSource::music, players, std::string(applicationID));
}

} // namespace kestrovane::MprisPlayerChoice
