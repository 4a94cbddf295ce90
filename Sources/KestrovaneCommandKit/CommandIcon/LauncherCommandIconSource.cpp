/*
 * Works out where a command's image comes from and whether it counts as an application's icon,
 * reading only the command's category, action and icon path. An explicit icon path wins over the
 * launched application's.
 */
#include "KestrovaneCommandKit/CommandIcon/LauncherCommandIconSource.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string_view>

namespace kestrovane {

namespace {

constexpr std::string_view applicationEntrySuffix = ".desktop";

} // namespace

std::optional<std::string> iconFilePath(const LauncherCommand& command) {
    if (const auto& localPath = command.presentation().icon.localPath) {
        return localPath;
    }
    if (const auto* launch = command.execution().action.as<CommandAction::LaunchApplication>()) {
        return launch->path;
    }
    return std::nullopt;
}

bool usesApplicationIcon(const LauncherCommand& command) {
    if (command.identity().category == CommandCategory::applications ||
        command.execution().action.is<CommandAction::LaunchApplication>()) {
        return true;
    }
    // Reached only when neither category nor action marks an application; a path such as
    // "editor.desktop" still does, while "editor.png" does not.
    const auto& localPath = command.presentation().icon.localPath;
    return localPath && std::string_view(*localPath).ends_with(applicationEntrySuffix);
}

bool isFileSearchResult(const LauncherCommand& command) {
    return command.identity().category == CommandCategory::fileSearch;
}

} // namespace kestrovane
