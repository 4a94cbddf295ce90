/*
 * Chooses a screen for the onboarding window and centres the window in it, working on plain values
 * that `currentScreens` takes from Qt.
 */
#include "Platform/Setup/Onboarding/OnboardingWindowPlacement.hpp"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kestrovane::OnboardingWindowPlacement {

std::optional<QPoint> origin(const std::vector<OnboardingScreen>& screens, QPoint pointer, QSize window) {
    if (screens.empty()) {
        return std::nullopt;
    }
    // Tests the full geometry, so a pointer resting on a panel still selects that screen.
    auto chosen = std::find_if(screens.begin(), screens.end(),
                               [pointer](const OnboardingScreen& screen) { return screen.geometry.contains(pointer); });
    if (chosen == screens.end()) {
        chosen = std::find_if(screens.begin(), screens.end(),
                              [](const OnboardingScreen& screen) { return screen.isPrimary; });
    }
    const auto& area = (chosen == screens.end() ? screens.front() : *chosen).availableGeometry;
    // `QRectF` keeps the exact centre, which `QRect` would round down. An area of 1920 by 1040 at
    // 0,0 has its centre at 960,520, so a 620 by 660 window starts at 650,190.
    const QPointF centre = QRectF(area).center();
    return QPointF(centre.x() - window.width() * 0.5, centre.y() - window.height() * 0.5).toPoint();
}

std::vector<OnboardingScreen> currentScreens() {
    std::vector<OnboardingScreen> screens;
    const auto* primary = QGuiApplication::primaryScreen();
    for (const auto* screen : QGuiApplication::screens()) {
        screens.push_back({screen->geometry(), screen->availableGeometry(), screen == primary});
    }
    return screens;
}

} // namespace kestrovane::OnboardingWindowPlacement
