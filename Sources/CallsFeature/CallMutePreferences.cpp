/*
 * Connects the call-mute preferences to a defaults store, or to fixed defaults.
 */
#include "CallsFeature/CallMutePreferences.hpp"

#include "KestrovaneShared/Defaults/StoredGlobalShortcut.hpp"

namespace kestrovane {

CallMutePreferencesClient CallMutePreferencesClient::live(UserDefaultsStore& defaults) {
    const StoredGlobalShortcut stored("CallMute");
    // Both functions hold the store by reference, so it must outlive them and every copy of the
    // client.
    return {
        [&defaults, stored] {
            // Starts from the defaults, which stay wherever load writes nothing.
            CallMutePreferences preferences;
            stored.load(defaults, preferences.isShortcutEnabled, preferences.shortcut);
            return preferences;
        },
        [&defaults, stored](const CallMutePreferences& preferences) {
            stored.save(defaults, preferences.isShortcutEnabled, preferences.shortcut);
        },
    };
}

CallMutePreferencesClient CallMutePreferencesClient::defaultsOnly() {
    return {[] { return CallMutePreferences{}; }, [](const CallMutePreferences&) {}};
}

} // namespace kestrovane
