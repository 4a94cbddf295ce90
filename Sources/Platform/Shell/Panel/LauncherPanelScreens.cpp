/*
 * Reads the displays and the pointer from Qt and picks the area in which the panel may be placed.
 * The live client converts everything to bottom-left coordinates relative to the primary screen,
 * so frames and pointer can be compared directly. The placement functions work only on the values
 * passed to them and never ask Qt themselves.
 */
#include "Platform/Shell/Panel/LauncherPanelScreens.hpp"

#include "Platform/Shell/Panel/LauncherPanelCoordinates.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kestrovane {

LauncherPanelScreenClient LauncherPanelScreenClient::live() {
    return {
        [] {
            std::vector<LauncherPanelScreen> screens;
            const auto* primary = QGuiApplication::primaryScreen();
            // Without a primary screen there is no origin to convert against, so the list stays
            // empty and placement ends at the fallback frame.
            if (!primary) {
                return screens;
            }
            const auto mainGeometry = QRectF(primary->geometry());
            for (const auto* screen : QGuiApplication::screens()) {
                screens.push_back({LauncherPanelCoordinates::fromQt(QRectF(screen->geometry()), mainGeometry),
                                   LauncherPanelCoordinates::fromQt(QRectF(screen->availableGeometry()), mainGeometry),
                                   screen == primary});
            }
            return screens;
        },
        [] {
            const auto* primary = QGuiApplication::primaryScreen();
            const auto mainGeometry = primary ? QRectF(primary->geometry()) : QRectF();
            // The centre of the pointer's pixel, so every pixel row of a screen counts as on it.
            return LauncherPanelCoordinates::fromQt(QPointF(QCursor::pos()) + QPointF(0.5, 0.5), mainGeometry);
        },
    };
}

namespace LauncherPanelPlacement {

std::optional<LauncherPanelScreen> screenUnderPointer(const std::vector<LauncherPanelScreen>& screens,
                                                      ScreenPoint pointer) {
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](const LauncherPanelScreen& screen) { return screen.frame.contains(pointer); });
    // Tests the whole frame rather than the visible one, so a pointer resting on a desktop panel
    // or dock still selects that screen.
    return found == screens.end() ? std::nullopt : std::optional(*found);
}

bool isFrameOnScreen(const ScreenRect& frame, const std::vector<LauncherPanelScreen>& screens) {
    // An empty frame is never on screen. With a visible frame ending at x 1920, a frame starting
    // at 1990 still counts, because the margin extends the test to 2000.
    return !frame.isEmpty() && std::any_of(screens.begin(), screens.end(), [&](const LauncherPanelScreen& screen) {
        return frame.intersects(screen.visibleFrame.inflated(onScreenMargin));
    });
}

ScreenRect visibleFrameForPlacement(const std::vector<LauncherPanelScreen>& screens, ScreenPoint pointer) {
    if (const auto screen = screenUnderPointer(screens, pointer)) {
        return screen->visibleFrame;
    }
    // Reached when the pointer lies in no screen's frame, for instance in a gap between displays
    // of different sizes.
    const auto main =
        std::find_if(screens.begin(), screens.end(), [](const LauncherPanelScreen& screen) { return screen.isMain; });
    return main == screens.end() ? fallbackVisibleFrame : main->visibleFrame;
}

} // namespace LauncherPanelPlacement
} // namespace kestrovane
