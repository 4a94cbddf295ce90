/*
 * Checks that onboarding's completion is kept as one boolean in the defaults store, and how a
 * player's automation status translates into the permission status that onboarding uses.
 */
#include "Platform/Setup/Onboarding/OnboardingPlatformFactory.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(OnboardingPlatformFactoryTests, CompletionIsOneBooleanAMissingOneIsNotCompleted) {
    InMemoryUserDefaultsStore defaults;
    const auto state = OnboardingPlatformFactory::stateClient(defaults);
    EXPECT_FALSE(state.isCompleted());
    state.markCompleted();
    EXPECT_TRUE(state.isCompleted());
    EXPECT_EQ(defaults.boolValue("onboarding.hasCompletedPermissions"), true);
    state.reset();
    EXPECT_FALSE(state.isCompleted());
    // Reset removes the key instead of storing false, so the store looks as it did before
    // completion.
    EXPECT_FALSE(defaults.contains("onboarding.hasCompletedPermissions"));
}

TEST(OnboardingPlatformFactoryTests, APlayersPresenceReadsAsItsPermission) {
    using Automation = AutomationPermissionStatus;
    using Status = OnboardingPermissionStatus;
    // Two inputs share a result: a player that is not running reads as undecided, just like one
    // that has not been asked. An unavailable one reads as partial, not as denied.
    for (const auto& [automation, status] :
         {std::pair{Automation::authorized, Status::authorized},
          std::pair{Automation::notDetermined, Status::notDetermined}, std::pair{Automation::denied, Status::denied},
          std::pair{Automation::notRunning, Status::notDetermined},
          std::pair{Automation::unavailable, Status::partial}}) {
        EXPECT_EQ(OnboardingPlatformFactory::status(automation), status) << static_cast<int>(automation);
    }
}
