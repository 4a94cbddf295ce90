#pragma once

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"

#include <optional>
#include <set>
#include <string>

namespace kestrovane {

// One key press in the launcher panel, read off the toolkit's event once so the
// translations into shortcuts and intents need no toolkit.
struct LauncherKeyPress {
    using Modifier = LauncherKeyboardShortcut::Modifier;
    using NamedKey = LauncherKeyboardShortcut::Key::Named;

    // Return, the arrows, Tab, Space and the other keys known by name; none for typing keys.
    std::optional<NamedKey> namedKey;
    // Held modifiers: command is Ctrl, option Alt, control Super. Caps Lock and the
    // keypad flag never take part.
    std::set<Modifier> modifiers;
    // What the key types with no modifier held, and what it types with them.
    std::string charactersIgnoringModifiers;
    std::string characters;
    bool isRepeat = false;

    [[nodiscard]] bool has(Modifier modifier) const { return modifiers.contains(modifier); }
    bool operator==(const LauncherKeyPress&) const = default;
};

} // namespace kestrovane
