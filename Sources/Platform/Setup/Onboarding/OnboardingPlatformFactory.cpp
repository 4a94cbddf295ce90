/*
 * Backs the onboarding's completion record with one stored Boolean and folds a player's automation
 * status into the permission states the onboarding shows. The three closures share `defaults` by
 * reference and cache nothing, so each call goes straight to the store.
 */
#include "Platform/Setup/Onboarding/OnboardingPlatformFactory.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane::OnboardingPlatformFactory {

OnboardingStateClient stateClient(UserDefaultsStore& defaults) {
    return {
        .isCompleted = [&defaults] { return defaults.boolValue(completedKey).value_or(false); },
        .markCompleted = [&defaults] { defaults.setBool(completedKey, true); },
        .reset = [&defaults] { defaults.remove(completedKey); },
    };
}

OnboardingPermissionStatus status(AutomationPermissionStatus automation) {
    switch (automation) {
    case AutomationPermissionStatus::authorized:
        return OnboardingPermissionStatus::authorized;
    case AutomationPermissionStatus::notDetermined:
    case AutomationPermissionStatus::notRunning:
        return OnboardingPermissionStatus::notDetermined;
    case AutomationPermissionStatus::denied:
        return OnboardingPermissionStatus::denied;
    case AutomationPermissionStatus::unavailable:
        break;
    }
    // `unavailable` ends here, as would a value outside the enumerators, so every path returns a
    // status.
    return OnboardingPermissionStatus::partial;
}

} // namespace kestrovane::OnboardingPlatformFactory
