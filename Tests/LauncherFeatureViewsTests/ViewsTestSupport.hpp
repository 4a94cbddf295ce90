#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string>

class QGuiApplication;

namespace kestrovane::ViewsTestSupport {

// The GUI application the view tests need, made once per process.
QGuiApplication& viewsTestApplication();

// A row of the launcher list.
LauncherCommand listCommand(const std::string& id, const std::string& title, const std::string& subtitle = {});

} // namespace kestrovane::ViewsTestSupport
