#pragma once

#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

#include <functional>

namespace kestrovane {

// What the onboarding view is built from, once per window.
struct OnboardingViewInputs {
    OnboardingPermissionsClient permissions;
    OnboardingMediaAccessClient mediaAccess;
    // Refreshes the launcher's command index (after the calendar request).
    std::function<void()> onRefreshIndex;
    // The user continued past the last step.
    std::function<void()> onFinish;
    // The user skipped onboarding from the top bar.
    std::function<void()> onSkip;
};

} // namespace kestrovane
