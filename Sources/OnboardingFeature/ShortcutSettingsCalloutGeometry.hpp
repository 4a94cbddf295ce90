#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

struct ShortcutSettingsAnchor;

// Where the shortcut setup's panel goes beside the desktop's Settings and how the arrow
// from it to the target is drawn. Unless a function says otherwise, rectangles have y
// growing upwards, the window system's convention here; the accessibility bus's
// rectangles (y downwards) are turned over only by `flipped`.
namespace ShortcutSettingsCalloutGeometry {

inline constexpr double companionGap = 18;
inline constexpr double coverTestInflation = 12;
inline constexpr double coverPenalty = 1'000'000'000;
inline constexpr double haloInflation = 5;
inline constexpr double overlayMargin = 20;
inline constexpr double arrowHeadLength = 13;
inline constexpr double arrowHeadDegrees = 30;
inline constexpr double haloCornerRadius = 6;

// One screen: its whole frame and the part free of panels.
struct Screen {
    ScreenRect frame;
    ScreenRect visibleFrame;
};

// Between y growing down and y growing up about `top`, the first screen's top edge:
// y' = top − maxY. Its own inverse.
[[nodiscard]] ScreenRect flipped(const ScreenRect& rect, double top);

// Beside the window on the right, left, above or below, the first that fits the visible
// frame; else the one pushed inside it that covers least of the window and not the target.
[[nodiscard]] ScreenRect companionFrame(const ScreenRect& window, const ScreenRect& target, double width, double height,
                                        const ScreenRect& visibleFrame);

// Where a line from the rectangle's centre towards `point` leaves it, on the middle of
// the side facing the point.
[[nodiscard]] ScreenPoint edgePoint(const ScreenRect& rect, const ScreenPoint& point);

// The arrow from the companion to the halo round the target.
struct Arrow {
    ScreenPoint start;
    ScreenPoint end;
    // The two strokes of its head end here, each leaving `end`.
    ScreenPoint headLeft;
    ScreenPoint headRight;
};
[[nodiscard]] Arrow arrow(const ScreenRect& companion, const ScreenRect& target);

// What one presentation places: the companion's new frame, and the overlay with the
// companion and halo in its own coordinates.
struct Callout {
    ScreenRect companion;
    ScreenRect overlay;
    ScreenRect companionInOverlay;
    ScreenRect haloInOverlay;

    bool operator==(const Callout&) const = default;
};

// For an anchor read from the accessibility bus, turned over about `top`, the screens in
// order (the first is the primary) and the companion's size; nothing when no screen holds
// the target's centre.
[[nodiscard]] std::optional<Callout> callout(const ShortcutSettingsAnchor& anchor, const std::vector<Screen>& screens,
                                             double top, double companionWidth, double companionHeight);

} // namespace ShortcutSettingsCalloutGeometry
} // namespace kestrovane
