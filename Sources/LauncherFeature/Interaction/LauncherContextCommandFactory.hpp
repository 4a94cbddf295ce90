#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane {

// The fixed commands that stand for the Store, My Schedule and Clipboard History
// scopes when a run brings no context command of its own. Built once; each read
// is a copy.
namespace LauncherContextCommandFactory {

[[nodiscard]] LauncherCommand store();
[[nodiscard]] LauncherCommand schedule();
[[nodiscard]] LauncherCommand clipboardHistory();

} // namespace LauncherContextCommandFactory

} // namespace kestrovane
