#pragma once

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"

#include <string>
#include <vector>

namespace kestrovane::ShortcutCaps {

// A named key's symbol ("↩", "⌫", "⇥", arrows), "Esc" and "Del" as words; a character
// key upper-cased, a symbol character unchanged.
[[nodiscard]] std::string capText(const LauncherKeyboardShortcut::Key& key);

// One cap per key of the shortcut as it is pressed here: the modifiers' labels in this
// desktop's order ("Ctrl", "Alt", "Shift", "Super"), then the key's cap.
[[nodiscard]] std::vector<std::string> capTexts(const LauncherKeyboardShortcut& shortcut);

} // namespace kestrovane::ShortcutCaps
