#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// Finds the action a key press triggers by its keyboard shortcut.
namespace LauncherActionShortcutMatcher {

// Only candidates with a modifier, or Space, can match; the first action in
// list order whose shortcut is among them wins.
[[nodiscard]] std::optional<LauncherAction> match(const std::vector<LauncherKeyboardShortcut>& candidates,
                                                  const std::vector<LauncherAction>& actions);
[[nodiscard]] std::optional<LauncherAction> match(const LauncherKeyboardShortcut& candidate,
                                                  const std::vector<LauncherAction>& actions);

} // namespace LauncherActionShortcutMatcher

} // namespace kestrovane
