#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// "~" in paths the user types or the settings store, and in paths shown back.
namespace PathResolver {

// A leading "~" (the current user's home, see currentUserHome) or "~user"
// (followed by "/" or nothing) replaced by that home folder; any other path, or an unknown user, comes back unchanged.
[[nodiscard]] std::string expandingTilde(std::string_view path);

// A leading home-folder path replaced by "~", only where a path component ends:
// with home "/home/al", "/home/al/x" becomes "~/x" but "/home/alice" stays.
[[nodiscard]] std::string abbreviatingTilde(std::string_view path);

} // namespace PathResolver
} // namespace kestrovane
