/*
 * Hands the one defaults store to each feature's own factory and groups the resulting clients.
 * Seven of them sit under `features`, the set the settings model takes as a whole, while the
 * call-mute client stays beside them and is passed to the settings on its own.
 */
#include "KestrovaneComposition/Root/FeaturePreferenceClients.hpp"

namespace kestrovane {

FeaturePreferenceClients FeaturePreferenceClients::live(UserDefaultsStore& defaults) {
    return {
        .features =
            {
                .calculator = CalculatorPreferencesClient::live(defaults),
                .calendar = CalendarPreferencesClient::userDefaults(defaults),
                .clipboard = ClipboardHistoryPreferencesClient::live(defaults),
                .fileSearch = FileSearchPreferencesClient::userDefaults(defaults),
                .hotCorners = HotCornerPreferencesClient::live(defaults),
                .confetti = LauncherConfettiPreferencesClient::live(defaults),
                .media = MediaKeyForwardingPreferencesClient::live(defaults),
            },
        .callMute = CallMutePreferencesClient::live(defaults),
    };
}

} // namespace kestrovane
