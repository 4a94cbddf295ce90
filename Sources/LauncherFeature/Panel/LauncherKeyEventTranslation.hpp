#pragma once

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

struct LauncherKeyPress;

// What a key press in the launcher panel means: the action shortcuts it may trigger
// and the key intent it stands for.
namespace LauncherKeyEventTranslation {

// The key by name, else the first character typed without modifiers, lower-cased.
[[nodiscard]] std::optional<LauncherKeyboardShortcut::Key> key(const LauncherKeyPress& press);

// The held modifiers with the key; for punctuation that needs Shift or Alt on this
// keyboard layout, also the typed character with only Ctrl and Super, so a
// shortcut written with that character matches whatever the layout. Both this and
// the intent read the press through the launcher's key mapping: Shift+Delete stands
// for Command+Delete, and Ctrl+Backspace and Ctrl+Delete give nothing, so they
// reach the search field.
[[nodiscard]] std::vector<LauncherKeyboardShortcut> shortcutCandidates(const LauncherKeyPress& press);

[[nodiscard]] std::optional<LauncherKeyIntent> keyIntent(const LauncherKeyPress& press);

} // namespace LauncherKeyEventTranslation
} // namespace kestrovane
