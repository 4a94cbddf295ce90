#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <functional>

namespace kestrovane {

class UserDefaultsStore;

// The confetti hot key: off by default, Shift+Super+C when switched on.
struct LauncherConfettiPreferences {
    bool isShortcutEnabled = false;
    KeyboardShortcutDescriptor shortcut = KeyboardShortcutDescriptor::confettiShortcut;

    bool operator==(const LauncherConfettiPreferences&) const = default;
};

struct LauncherConfettiPreferencesClient {
    std::function<LauncherConfettiPreferences()> load;
    std::function<void(const LauncherConfettiPreferences&)> save;

    // Over "ConfettiShortcutEnabled", "ConfettiShortcutKeyCode" and
    // "ConfettiShortcutModifiers". A missing value, or a key code or modifier mask
    // outside the unsigned 32-bit range, keeps its default.
    [[nodiscard]] static LauncherConfettiPreferencesClient live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
