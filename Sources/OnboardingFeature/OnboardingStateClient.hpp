#pragma once

#include <functional>

namespace kestrovane {

// Whether the user went through (or skipped) onboarding: read by the shell at
// launch, recorded by the onboarding window, cleared from the settings.
struct OnboardingStateClient {
    std::function<bool()> isCompleted;
    std::function<void()> markCompleted;
    // Onboarding counts as not completed again.
    std::function<void()> reset;
};

} // namespace kestrovane
