#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One MPRIS player on the session bus.
struct MprisPlayer {
    std::string busName{};      // "org.mpris.MediaPlayer2.vlc.instance42"
    std::string desktopEntry{}; // its `DesktopEntry` property, "vlc"; empty when it gives none
    bool isPlaying = false;

    bool operator==(const MprisPlayer&) const = default;
};

// Which MPRIS player stands for each of the launcher's two player slots.
namespace MprisPlayerChoice {

inline constexpr std::string_view busNamePrefix = "org.mpris.MediaPlayer2.";
// The name the launcher claims for itself; never a player to read.
inline constexpr std::string_view ownPlayerName = "kestrovane";
inline constexpr std::string_view spotifyPlayerName = "spotify";

// The name after the prefix ("vlc.instance42"); none for another bus name.
[[nodiscard]] std::optional<std::string_view> playerName(std::string_view busName);
// Whether the bus name is `player`'s, with or without an instance suffix.
[[nodiscard]] bool belongsTo(std::string_view busName, std::string_view player);

// Spotify is its own bus name. Music is the player whose desktop entry is
// `musicDesktopID` ("org.gnome.Lollypop.desktop"); with none known, the first other
// player, a playing one before paused ones. Never Spotify, never the launcher itself.
[[nodiscard]] std::optional<MprisPlayer> choose(MediaPlaybackSource source, const std::vector<MprisPlayer>& players,
                                                const std::optional<std::string>& musicDesktopID);

// The player an application id addresses: "com.apple.Music" is the Music slot's,
// "com.spotify.client" Spotify's, anything else a desktop-file id matched as a
// configured Music player is.
[[nodiscard]] std::optional<MprisPlayer> forApplication(std::string_view applicationID,
                                                        const std::vector<MprisPlayer>& players,
                                                        const std::optional<std::string>& musicDesktopID);

} // namespace MprisPlayerChoice

} // namespace kestrovane
