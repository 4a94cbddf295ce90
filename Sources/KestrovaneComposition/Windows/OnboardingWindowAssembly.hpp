#pragma once

#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "OnboardingFeature/OnboardingStateClient.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class ApplicationActivationCoordinator;
class OnboardingWindowController;
struct SharedPlatform;

// The onboarding window over the shell's QML engine, the music players on the session
// bus and the given permissions. Once it closes, `onboardingFinished` hears it (services
// start), and a user who finished rather than skipped is offered the shortcut setup.
[[nodiscard]] std::unique_ptr<OnboardingWindowController>
makeOnboardingWindowController(SharedPlatform& shared, ApplicationActivationCoordinator& activation,
                               OnboardingStateClient state, OnboardingPermissionsClient permissions,
                               std::function<void()> refreshIndex, std::function<void(bool)> onboardingFinished,
                               std::function<void()> showShortcutSetup);

} // namespace kestrovane
