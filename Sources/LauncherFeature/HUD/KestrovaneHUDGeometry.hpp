#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

namespace kestrovane {

// Size and place of the heads-up capsule, in desktop coordinates. The capsule sits a fixed distance below the top of
// the screen that shows the tray icon, centred under the icon.
struct KestrovaneHUDGeometry {
    static constexpr double height = 52;
    static constexpr double minimumWidth = 236;
    static constexpr double maximumWidth = 405;
    static constexpr double screenMargin = 6;
    static constexpr double topInset = 71;
    static constexpr double anchorGap = 5;
    static constexpr double panelOutset = 8;

    // The content's fixed parts, as the view lays them out: 16 padding + 32 icon + 10
    // spacing + 10 padding with a leading icon, 16 + 10 without; 10 spacing + 32 for
    // the trailing accessory.
    static constexpr double leadingWithIcon = 68;
    static constexpr double leadingWithoutIcon = 26;
    static constexpr double trailingAccessory = 42;

    // The capsule's width for text of the given measured widths, kept between the
    // minimum and maximum while the visible frame allows, never wider than it.
    [[nodiscard]] static double width(double titleWidth, double subtitleWidth, bool hasLeadingIcon,
                                      bool hasTrailingAccessory, const ScreenRect& visibleFrame);

    // The width the title and subtitle lines have inside a capsule of `width`.
    [[nodiscard]] static double textWidth(double width, bool hasLeadingIcon, bool hasTrailingAccessory);

    // The y of the capsule's top edge: 40 points below the top of the full screen.
    [[nodiscard]] static double top(const ScreenRect& screenFrame);

    // The window around the capsule: centred on `centreX`, pushed inside the visible
    // frame's side margins, grown by the outset on every side.
    [[nodiscard]] static ScreenRect panelFrame(double width, double centreX, double top,
                                               const ScreenRect& visibleFrame);

    [[nodiscard]] static ScreenSize panelContentSize(double width);
};

} // namespace kestrovane
