#include "LauncherFeature/Confetti/LauncherConfettiPreferences.hpp"

#include "KestrovaneShared/UserDefaultsStore.hpp"

#include <limits>

namespace kestrovane {
namespace {

constexpr const char* enabledKey = "ConfettiShortcutEnabled";
constexpr const char* keyCodeKey = "ConfettiShortcutKeyCode";
constexpr const char* modifiersKey = "ConfettiShortcutModifiers";

void readUnsigned32(const UserDefaultsStore& defaults, const char* key, std::uint32_t& field) {
    const auto value = defaults.integerValue(key);
    if (value && *value >= 0 && *value <= std::numeric_limits<std::uint32_t>::max()) {
        field = static_cast<std::uint32_t>(*value);
    }
}

} // namespace

LauncherConfettiPreferencesClient LauncherConfettiPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] {
            LauncherConfettiPreferences preferences;
            if (const auto enabled = defaults.boolValue(enabledKey)) {
                preferences.isShortcutEnabled = *enabled;
            }
            readUnsigned32(defaults, keyCodeKey, preferences.shortcut.keyCode);
            readUnsigned32(defaults, modifiersKey, preferences.shortcut.modifiers);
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
