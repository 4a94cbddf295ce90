#include "SettingsFeature/SettingsCalendarClient.hpp"

namespace kestrovane {

SettingsCalendarClient SettingsCalendarClient::inert() {
    return {
        .accessStatus = [] { return SettingsCalendarAccessStatus::unavailable; },
        .requestAccess = [](std::function<void(bool)> completion) { completion(false); },
        .availableCalendars =
            [](std::function<void(std::vector<SettingsCalendarDescriptor>)> completion) { completion({}); },
        .openPrivacySettings = [] {},
    };
}

} // namespace kestrovane
