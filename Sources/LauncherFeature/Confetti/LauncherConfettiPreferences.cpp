/*
 * Loads and saves the confetti shortcut through a pair of closures over the defaults store, which
 * must outlive them. Both directions share the same keys.
 */
#include "LauncherFeature/Confetti/LauncherConfettiPreferences.hpp"

#include "KestrovaneShared/UserDefaultsStore.hpp"

namespace kestrovane {
namespace {

// These names identify values already saved; renaming one makes loading fall back to the default.
constexpr const char* enabledKey = "ConfettiShortcutEnabled";
constexpr const char* keyCodeKey = "ConfettiShortcutKeyCode";
constexpr const char* modifiersKey = "ConfettiShortcutModifiers";

} // namespace

LauncherConfettiPreferencesClient LauncherConfettiPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] {
            LauncherConfettiPreferences preferences;
            // An absent value leaves the struct's own default in place. Each setting falls back
            // separately, so a saved key code survives even when the modifiers are missing.
            if (const auto enabled = defaults.boolValue(enabledKey)) {
                preferences.isShortcutEnabled = *enabled;
            }
            preferences.shortcut.keyCode = defaults.unsigned32Value(keyCodeKey).value_or(preferences.shortcut.keyCode);
            preferences.shortcut.modifiers =
                defaults.unsigned32Value(modifiersKey).value_or(preferences.shortcut.modifiers);
            return preferences;
        },
        [&defaults](const LauncherConfettiPreferences& preferences) {
            defaults.setBool(enabledKey, preferences.isShortcutEnabled);
            defaults.setInteger(keyCodeKey, preferences.shortcut.keyCode);
            defaults.setInteger(modifiersKey, preferences.shortcut.modifiers);
        },
    };
}

} // namespace kestrovane
