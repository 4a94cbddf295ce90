#include "CallsFeature/CallMutePreferences.hpp"

#include "KestrovaneShared/UserDefaultsStore.hpp"

namespace kestrovane {
namespace {

constexpr const char* enabledKey = "CallMuteShortcutEnabled";
constexpr const char* keyCodeKey = "CallMuteShortcutKeyCode";
constexpr const char* modifiersKey = "CallMuteShortcutModifiers";

} // namespace

CallMutePreferencesClient CallMutePreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] {
            CallMutePreferences preferences;
            preferences.isShortcutEnabled = defaults.boolValue(enabledKey).value_or(preferences.isShortcutEnabled);
            preferences.shortcut.keyCode = defaults.unsigned32Value(keyCodeKey).value_or(preferences.shortcut.keyCode);
            preferences.shortcut.modifiers =
                defaults.unsigned32Value(modifiersKey).value_or(preferences.shortcut.modifiers);
            return preferences;
        },
        [&defaults](const CallMutePreferences& preferences) {
            defaults.setBool(enabledKey, preferences.isShortcutEnabled);
            defaults.setInteger(keyCodeKey, preferences.shortcut.keyCode);
            defaults.setInteger(modifiersKey, preferences.shortcut.modifiers);
        },
    };
}

CallMutePreferencesClient CallMutePreferencesClient::defaultsOnly() {
    return {[] { return CallMutePreferences{}; }, [](const CallMutePreferences&) {}};
}

} // namespace kestrovane
