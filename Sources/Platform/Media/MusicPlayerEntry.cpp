/*
 * Turns a media application's id into the desktop-file id used to open it. Nothing here checks
 * that a configured or derived id is installed.
 */
#include "Platform/Media/MusicPlayerEntry.hpp"

#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

namespace kestrovane {

std::optional<std::string> musicPlayerDesktopID(const std::optional<std::string>& configured) {
    // An empty setting counts as unset and falls through to the desktop's default.
    if (configured && !configured->empty()) {
        return configured;
    }
    return XdgDefaultApplications::defaultApplicationID(XdgEnvironment::fromProcessEnvironment(), "audio/mpeg");
}

std::optional<std::string> playerDesktopID(const std::string& applicationID,
                                           const std::optional<std::string>& configuredMusicPlayer) {
    constexpr std::string_view desktopSuffix = ".desktop";
    if (applicationID == "com.apple.Music") {
        return musicPlayerDesktopID(configuredMusicPlayer);
    }
    if (applicationID == "com.spotify.client") {
        return "spotify.desktop";
    }
    // "org.example.Player" becomes "org.example.Player.desktop"; an id that already ends so is
    // kept, never doubled.
    return applicationID.ends_with(desktopSuffix) ? applicationID : applicationID + std::string(desktopSuffix);
}

} // namespace kestrovane
