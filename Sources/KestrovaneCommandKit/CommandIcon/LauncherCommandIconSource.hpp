#pragma once

#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;

// Where a command's image comes from: the icon's local path, else the desktop entry
// of the application the command launches.
[[nodiscard]] std::optional<std::string> iconFilePath(const LauncherCommand& command);

// Whether the command shows an application's icon: an application, a command that
// launches one, or an icon path naming a desktop entry (".desktop", case-sensitive).
[[nodiscard]] bool usesApplicationIcon(const LauncherCommand& command);

[[nodiscard]] bool isFileSearchResult(const LauncherCommand& command);

} // namespace kestrovane
