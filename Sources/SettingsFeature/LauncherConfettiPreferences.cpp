/*
 * Connects the confetti hot key's preferences to the defaults store through a
 * StoredGlobalShortcut. Both closures copy that helper but refer to the store, which must outlive
 * them.
 */
#include "SettingsFeature/LauncherConfettiPreferences.hpp"

#include "KestrovaneShared/Defaults/StoredGlobalShortcut.hpp"

namespace kestrovane {

LauncherConfettiPreferencesClient LauncherConfettiPreferencesClient::live(UserDefaultsStore& defaults) {
    const StoredGlobalShortcut stored("Confetti");
    return {
        [&defaults, stored] {
            // Starts from the struct's defaults, which load() receives as the fields to fill.
            LauncherConfettiPreferences preferences;
            stored.load(defaults, preferences.isShortcutEnabled, preferences.shortcut);
            return preferences;
        },
        [&defaults, stored](const LauncherConfettiPreferences& preferences) {
            stored.save(defaults, preferences.isShortcutEnabled, preferences.shortcut);
        },
    };
}

} // namespace kestrovane
