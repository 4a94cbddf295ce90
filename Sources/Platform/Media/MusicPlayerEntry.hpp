#pragma once

#include <optional>
#include <string>

namespace kestrovane {

// The desktop-file id of the player standing for Music: the configured one, else
// the desktop's default handler of "audio/mpeg". Reads files: call it off the UI thread.
[[nodiscard]] std::optional<std::string> musicPlayerDesktopID(const std::optional<std::string>& configured);

} // namespace kestrovane
