#pragma once

#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "OnboardingFeature/OnboardingStateClient.hpp"
#include "Platform/Media/AutomationPermissionClient.hpp"

#include <string_view>

namespace kestrovane {

class UserDefaultsStore;

// The live onboarding records that are not the calendar's: its completion in the user
// defaults and how a player's control reads as a permission. The calendar and location
// permissions come from `CalendarPlatformFactory::onboardingPermissions`.
namespace OnboardingPlatformFactory {

inline constexpr std::string_view completedKey = "onboarding.hasCompletedPermissions";

// One Boolean under `completedKey`; a missing key is not completed. `defaults` must outlive the client.
[[nodiscard]] OnboardingStateClient stateClient(UserDefaultsStore& defaults);

// A player not running is yet to be asked; one the bus could not tell about is unsettled.
[[nodiscard]] OnboardingPermissionStatus status(AutomationPermissionStatus automation);

} // namespace OnboardingPlatformFactory
} // namespace kestrovane
