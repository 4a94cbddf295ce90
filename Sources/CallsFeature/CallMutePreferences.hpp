#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <functional>

namespace kestrovane {

class UserDefaultsStore;

// The call-mute hot key: on by default, Ctrl+Alt+Super+M.
struct CallMutePreferences {
    bool isShortcutEnabled = true;
    KeyboardShortcutDescriptor shortcut = KeyboardShortcutDescriptor::callMuteShortcut;

    bool operator==(const CallMutePreferences&) const = default;
};

// Load and save, callable from any thread.
struct CallMutePreferencesClient {
    std::function<CallMutePreferences()> load;
    std::function<void(const CallMutePreferences&)> save;

    // Over "CallMuteShortcutEnabled", "CallMuteShortcutKeyCode" and
    // "CallMuteShortcutModifiers", each read on its own. A missing value, or a key
    // code or modifier mask outside the unsigned 32-bit range, keeps its default.
    [[nodiscard]] static CallMutePreferencesClient live(UserDefaultsStore& defaults);

    // Loads the defaults and saves nothing.
    [[nodiscard]] static CallMutePreferencesClient defaultsOnly();
};

} // namespace kestrovane
