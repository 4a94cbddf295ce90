#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <filesystem>
#include <optional>

namespace kestrovane {

// Renames a file the application cannot read to a free
// "<name>.unreadable-<time>[-n]" beside it, so that the next write does not
// destroy what the user may still recover. The new path, or none when the file
// could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path, WallTime now);

} // namespace kestrovane
