#pragma once

#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace kestrovane {

// One display as the panel's placement sees it, in bottom-left points. The visible
// frame leaves out panels and docks the desktop reserves.
struct LauncherPanelScreen {
    ScreenRect frame;
    ScreenRect visibleFrame;
    bool isMain = false;
    bool operator==(const LauncherPanelScreen&) const = default;
};

// The displays and the pointer, read each time the panel is placed.
struct LauncherPanelScreenClient {
    // In the desktop's order of screens.
    std::function<std::vector<LauncherPanelScreen>()> screens;
    std::function<ScreenPoint()> pointerLocation;

    // Qt's screens and cursor; the primary screen is the main one.
    [[nodiscard]] static LauncherPanelScreenClient live();
};

// Where the launcher panel may go.
namespace LauncherPanelPlacement {

// Within this distance of some screen's visible frame a saved frame still counts as on screen.
inline constexpr double onScreenMargin = 80;
// Used when there is no screen at all.
inline constexpr ScreenRect fallbackVisibleFrame{0, 0, 1440, 900};

// The first screen whose whole frame holds the pointer.
[[nodiscard]] std::optional<LauncherPanelScreen> screenUnderPointer(const std::vector<LauncherPanelScreen>& screens,
                                                                    ScreenPoint pointer);
[[nodiscard]] bool isFrameOnScreen(const ScreenRect& frame, const std::vector<LauncherPanelScreen>& screens);
// The visible frame of the screen under the pointer, else of the main screen, else the fallback.
[[nodiscard]] ScreenRect visibleFrameForPlacement(const std::vector<LauncherPanelScreen>& screens, ScreenPoint pointer);

} // namespace LauncherPanelPlacement
} // namespace kestrovane
