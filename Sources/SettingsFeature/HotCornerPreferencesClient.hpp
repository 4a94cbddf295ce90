#pragma once

#include "SettingsFeature/HotCornerPreferences.hpp"

#include <functional>

namespace kestrovane {

class UserDefaultsStore;

struct HotCornerPreferencesClient {
    std::function<HotCornerPreferences()> load;
    std::function<void(const HotCornerPreferences&)> save;

    // Over "HotCornerHelperEnabled", "HotCornerSelectedCorner", "HotCornerActivationKind"
    // and "HotCornerCommandID" (kept only while the target is a command with an id).
    // Missing or unknown values read as off, no corner and the last screen.
    [[nodiscard]] static HotCornerPreferencesClient live(UserDefaultsStore& defaults);
};

} // namespace kestrovane
