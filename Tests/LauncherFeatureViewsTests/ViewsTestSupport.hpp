#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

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

} // namespace kestrovane::ViewsTestSupport
