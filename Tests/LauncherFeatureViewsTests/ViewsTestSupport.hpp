#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;

namespace kestrovane::ViewsTestSupport {

// The GUI application the view tests need, made once per process.
QGuiApplication& viewsTestApplication();

// A row of the launcher list.
LauncherCommand listCommand(const std::string& id, const std::string& title, const std::string& subtitle = {});

// An entry of a menu over the list.
LauncherAction menuAction(const std::string& id, const std::string& title,
                          std::optional<LauncherKeyboardShortcut> shortcut = std::nullopt);

// A launcher as the view sees it, changed by the test, which calls `changed()`
// the way the sessions would.
class FakeLauncher {
public:
    [[nodiscard]] LauncherViewSource source();

    std::vector<LauncherCommand> commands;
    std::optional<std::string> selectedID;
    std::string query;
    std::string status;
    LauncherViewMenus menus;
    std::optional<LauncherDestination> destination;
    std::optional<CommandExecutionFeedback> feedback;
    std::optional<std::string> scopeSearchPlaceholder;

    std::vector<std::string> writtenQueries;
    std::vector<LauncherKeyIntent> intents;
    std::function<void()> changed = [] {};
};

} // namespace kestrovane::ViewsTestSupport
