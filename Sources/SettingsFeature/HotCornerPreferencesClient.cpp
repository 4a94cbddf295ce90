/*
 * Builds the load and save functions that keep the hot corner record as four separate values in
 * the defaults store. Loading repairs what it can't recognise by falling back to defaults; saving
 * writes the same keys with the names from HotCornerPreferences.
 */
#include "SettingsFeature/HotCornerPreferencesClient.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane {
namespace {

constexpr const char* enabledKey = "HotCornerHelperEnabled";
constexpr const char* cornerKey = "HotCornerSelectedCorner";
constexpr const char* kindKey = "HotCornerActivationKind";
constexpr const char* commandIDKey = "HotCornerCommandID";

using Kind = HotCornerActivationTarget::Kind;

// A missing kind and an unknown one end alike: both "nowhere" and no value at all give lastScreen.
Kind kind(const std::optional<std::string>& raw) {
    return raw ? hotCornerActivationKind(*raw).value_or(Kind::lastScreen) : Kind::lastScreen;
}

HotCornerPreferences loadPreferences(const UserDefaultsStore& defaults) {
    HotCornerPreferences preferences;
    preferences.isHelperEnabled = defaults.boolValue(enabledKey).value_or(false);
    preferences.selectedCorner = hotCornerPosition(defaults.stringValue(cornerKey).value_or(""));
    // of() drops the id for any kind but command, so an id left in the store can't attach itself
    // to home or the last screen.
    preferences.activationTarget =
        HotCornerActivationTarget::of(kind(defaults.stringValue(kindKey)), defaults.stringValue(commandIDKey));
    return preferences;
}

void savePreferences(UserDefaultsStore& defaults, const HotCornerPreferences& preferences) {
    defaults.setBool(enabledKey, preferences.isHelperEnabled);
    defaults.setString(cornerKey, name(preferences.selectedCorner));
    const auto& target = preferences.activationTarget;
    defaults.setString(kindKey, name(target.kind));
    if (target.kind == Kind::command && target.commandID) {
        defaults.setString(commandIDKey, *target.commandID);
    } else {
        // Clears the id of an earlier command target, so the store doesn't keep one that no longer
        // applies.
        defaults.remove(commandIDKey);
    }
}

} // namespace

// Both closures hold the store by reference, so it must outlive the client and its copies.
HotCornerPreferencesClient HotCornerPreferencesClient::live(UserDefaultsStore& defaults) {
    return {
        [&defaults] { return loadPreferences(defaults); },
        [&defaults](const HotCornerPreferences& preferences) { savePreferences(defaults, preferences); },
    };
}

} // namespace kestrovane
