#pragma once

#include <array>
#include <optional>

namespace kestrovane {

// The pages of onboarding, in the order they are shown; the raw value is the index.
enum class OnboardingStep { welcome = 0, calendar = 1, location = 2, media = 3 };

inline constexpr std::array<OnboardingStep, 4> allOnboardingSteps = {OnboardingStep::welcome, OnboardingStep::calendar,
                                                                     OnboardingStep::location, OnboardingStep::media};

// None outside 0 to 3.
[[nodiscard]] constexpr std::optional<OnboardingStep> onboardingStep(int rawValue) {
    if (rawValue < 0 || rawValue >= static_cast<int>(allOnboardingSteps.size())) {
        return std::nullopt;
    }
    return allOnboardingSteps[static_cast<std::size_t>(rawValue)];
}

} // namespace kestrovane
