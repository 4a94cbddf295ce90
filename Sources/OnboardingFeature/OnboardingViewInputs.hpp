#pragma once

#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

#include <functional>
#include <optional>
#include <string>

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
    // Where the settings file that could not be read at this start was kept, when that
    // is why onboarding shows.
    std::optional<std::string> keptSettingsFolder = std::nullopt;
};

} // namespace kestrovane
