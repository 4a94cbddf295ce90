#pragma once

#include "SettingsFeature/SettingsCalendarClient.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <functional>

namespace kestrovane {

class DesktopWorkspace;

// The desktop's side of the settings window.
struct SettingsPlatformDependencies {
    SettingsCalendarClient calendar;
    SettingsPickerClient picker;
    SettingsApplicationCatalogClient applicationCatalog;
    std::function<SettingsLoginItemSnapshot()> loginItemSnapshot;
    // Throws LoginItemError.
    std::function<void(bool)> setLoginItemEnabled;
};

struct SettingsPlatformFactory {
    // The calendar's settings client and the shared picker as given; the catalogue
    // over `workspace`, which must outlive the records; the login item as this
    // user's autostart entry for the running program.
    [[nodiscard]] static SettingsPlatformDependencies live(SettingsCalendarClient calendar, SettingsPickerClient picker,
                                                           DesktopWorkspace& workspace);
};

} // namespace kestrovane
