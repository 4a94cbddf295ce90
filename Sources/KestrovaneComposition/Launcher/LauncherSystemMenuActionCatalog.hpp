#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"

#include <vector>

namespace kestrovane {

// The system menu's fixed entries, in order: Settings (Ctrl+,), then Quit.
namespace LauncherSystemMenuActionCatalog {

[[nodiscard]] const std::vector<LauncherAction>& actions();

} // namespace LauncherSystemMenuActionCatalog
} // namespace kestrovane
