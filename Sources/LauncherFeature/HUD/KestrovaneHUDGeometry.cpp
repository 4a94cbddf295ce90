/*
 * Computes the heads-up display's size and position from measured text widths and screen frames,
 * without state of its own. The width found first feeds the text width, the panel's frame and its
 * content size, so all of them must be given the same one. The horizontal limits come from the
 * visible frame, the top from the full screen.
 */
#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane {

double KestrovaneHUDGeometry::width(double titleWidth, double subtitleWidth, bool hasLeadingIcon,
                                    bool hasTrailingAccessory, const ScreenRect& visibleFrame) {
    const double content = (hasLeadingIcon ? leadingWithIcon : leadingWithoutIcon) +
                           std::ceil(std::max(titleWidth, subtitleWidth)) +
                           (hasTrailingAccessory ? trailingAccessory : 0);
    const double available = std::max(0.0, visibleFrame.width - 2 * screenMargin);
    // The minimum is itself capped by what is available, so a narrow screen wins over
    // minimumWidth, and the outer min caps long text.
    return std::min(std::min(available, maximumWidth), std::max(content, std::min(available, minimumWidth)));
}

// Takes off the same icon and accessory allowances that width added, so the two must change
// together.
double KestrovaneHUDGeometry::textWidth(double width, bool hasLeadingIcon, bool hasTrailingAccessory) {
    return std::max(0.0, width - (hasLeadingIcon ? leadingWithIcon : leadingWithoutIcon) -
                             (hasTrailingAccessory ? trailingAccessory : 0));
}

double KestrovaneHUDGeometry::top(const ScreenRect& screenFrame) {
    // 71 − 26 − 5: the capsule hangs 40 points below the top of the full screen.
    return screenFrame.minY() + topInset - 26 - anchorGap;
}

ScreenRect KestrovaneHUDGeometry::panelFrame(double width, double centreX, double top, const ScreenRect& visibleFrame) {
    const double leftBound = visibleFrame.minX() + screenMargin;
    const double rightBound = visibleFrame.maxX() - width - screenMargin;
    // When the frame is too narrow for the width and both margins, rightBound lies left of
    // leftBound; the max then pins the panel to the left margin.
    const double x = std::min(std::max(leftBound, rightBound), std::max(centreX - width / 2, leftBound));
    return ScreenRect{x, top, width, height}.inflated(panelOutset);
}

ScreenSize KestrovaneHUDGeometry::panelContentSize(double width) {
    // Twice the outset, once for each side, to match the inflated frame of panelFrame.
    return {width + 2 * panelOutset, height + 2 * panelOutset};
}

} // namespace kestrovane
