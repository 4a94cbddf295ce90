#pragma once

#include "OnboardingFeature/OnboardingMediaAccessState.hpp"

#include <string>

namespace kestrovane {

// One music player's row: where its control stands and the one control that moves it on.
struct OnboardingMediaRowContent {
    enum class Control { checkmark, progress, allowButton, settingsButton };

    std::string statusLine;
    Control control = Control::allowButton;
    std::string controlTitle; // "Allow" or "Settings"; empty for the check mark and the spinner
    std::string accessibilityLabel;
    bool isControlEnabled = true;

    bool operator==(const OnboardingMediaRowContent&) const = default;

    [[nodiscard]] static OnboardingMediaRowContent of(const OnboardingMediaApplication& application,
                                                      const OnboardingMediaAccessState& state);
};

// The step's texts.
namespace OnboardingMediaTexts {
inline constexpr const char* loading = "Finding music apps\u2026";
inline constexpr const char* noPlayers = "Spotify and your music player will appear here when installed.";
inline constexpr const char* refresh = "Refresh apps";
} // namespace OnboardingMediaTexts

} // namespace kestrovane
