#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace kestrovane {

// A display as the onboarding window's placement sees it, in the desktop's pixels.
struct OnboardingScreen {
    QRect geometry;
    // Without the panels and docks the desktop reserves.
    QRect availableGeometry;
    bool isPrimary = false;
};

namespace OnboardingWindowPlacement {

// The window's top-left corner: centred in the available area of the first screen
// under the pointer, else of the primary screen, else of the first. None without a screen.
[[nodiscard]] std::optional<QPoint> origin(const std::vector<OnboardingScreen>& screens, QPoint pointer, QSize window);

// Qt's screens in their order.
[[nodiscard]] std::vector<OnboardingScreen> currentScreens();

} // namespace OnboardingWindowPlacement
} // namespace kestrovane
