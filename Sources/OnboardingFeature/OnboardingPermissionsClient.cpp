#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

namespace kestrovane {

OnboardingPermissionsClient OnboardingPermissionsClient::inert() {
    return {
        .calendarStatus = [] { return OnboardingPermissionStatus::restricted; },
        .requestCalendarAccess = [](std::function<void(bool)> completion) { completion(false); },
        .locationStatus = [] { return OnboardingPermissionStatus::restricted; },
        .requestLocationAccess = [](std::function<void(bool)> completion) { completion(false); },
        .openSystemSettings = [](OnboardingPermissionKind) {},
    };
}

} // namespace kestrovane
