#pragma once

#include "OnboardingFeature/OnboardingStep.hpp"

#include <string>

namespace kestrovane {

class OnboardingModel;

// What a step's page says and shows.
struct OnboardingStepContent {
    std::string titleFirstLine;
    std::string titleSecondLine;
    std::string subtitle;
    std::string illustration;  // the image's name in the onboarding's resources
    std::string progressLabel; // the step's progress dot, read aloud and shown as its tooltip

    bool operator==(const OnboardingStepContent&) const = default;

    [[nodiscard]] static OnboardingStepContent of(OnboardingStep step);
    // The primary button's title, mirroring what `primaryAction` does now.
    [[nodiscard]] static std::string primaryButtonTitle(const OnboardingModel& model);
    // Why the step moves on without what it asked for, when the desktop did not give it:
    // the location step once no location service answered or access was not given. It
    // stands in for the step's subtitle, which asks for what can no longer be had. On
    // the welcome step, why onboarding shows again when the settings could not be read.
    // Empty otherwise.
    [[nodiscard]] static std::string statusNote(const OnboardingModel& model);
};

} // namespace kestrovane
