/*
 * Builds a client that needs no desktop: its requests call their completion with false before
 * returning, so a caller must be ready for the answer at the moment it asks.
 */
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

OnboardingPermissionsClient OnboardingPermissionsClient::inert() {
    return {
        .calendarStatus = [] { return OnboardingPermissionStatus::restricted; },
        .requestCalendarAccess = [](OnceCallable<void(bool)> completion) { completion(false); },
        .locationStatus = [] { return OnboardingPermissionStatus::restricted; },
        .requestLocationAccess = [](OnceCallable<void(bool)> completion) { completion(false); },
        .openSystemSettings = [](OnboardingPermissionKind) {},
    };
}

} // namespace kestrovane
