#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// "~" in paths the user types or the settings store, and in paths shown back.
namespace PathResolver {

// The user's home folder: $HOME when it is an absolute path, else the password
// database's entry for the current user.
[[nodiscard]] std::string homeDirectory();

// A leading "~" or "~user" (followed by "/" or nothing) replaced by that home
// folder; any other path, or an unknown user, comes back unchanged.
[[nodiscard]] std::string expandingTilde(std::string_view path);

// A leading home-folder path replaced by "~", only where a path component ends:
// with home "/home/al", "/home/al/x" becomes "~/x" but "/home/alice" stays.
[[nodiscard]] std::string abbreviatingTilde(std::string_view path);

} // namespace PathResolver
} // namespace kestrovane
