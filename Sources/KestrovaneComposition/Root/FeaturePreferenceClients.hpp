#pragma once

#include "CallsFeature/CallMutePreferences.hpp"
#include "SettingsFeature/SettingsClients.hpp"

namespace kestrovane {

class UserDefaultsStore;

// One preference client per feature over the user defaults, shared by the
// feature's service, the global shortcuts and the settings, so a value saved in
// one place is what the others read next.
struct FeaturePreferenceClients {
    SettingsPreferenceClients features;
    CallMutePreferencesClient callMute;

    // `defaults` must outlive the clients.
    [[nodiscard]] static FeaturePreferenceClients live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
