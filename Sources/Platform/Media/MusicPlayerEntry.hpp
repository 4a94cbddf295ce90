#pragma once

#include <optional>
#include <string>

namespace kestrovane {

// The desktop-file id of the player standing for Music: the configured one, else
// the desktop's default handler of "audio/mpeg". Reads files: call it off the UI thread.
[[nodiscard]] std::optional<std::string> musicPlayerDesktopID(const std::optional<std::string>& configured);

// Why Music did not open when neither the configured player nor a default one is installed.
inline constexpr const char* noMusicPlayer = "Could not open Music: no music player is installed. Install one and make "
                                             "it the default application for MP3 files, then try again.";

// The desktop-file id of the player an application id names: "com.apple.Music" is the
// Music player above, "com.spotify.client" Spotify, anything else a desktop-file id
// with or without its ".desktop". Off the UI thread, as above.
[[nodiscard]] std::optional<std::string> playerDesktopID(const std::string& applicationID,
                                                         const std::optional<std::string>& configuredMusicPlayer);

} // namespace kestrovane
