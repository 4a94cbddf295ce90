#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane {

double KestrovaneHUDGeometry::width(double titleWidth, double subtitleWidth, bool hasLeadingIcon,
                                    bool hasTrailingAccessory, const KestrovaneHUDRect& visibleFrame) {
    const double content = (hasLeadingIcon ? leadingWithIcon : leadingWithoutIcon) +
                           std::ceil(std::max(titleWidth, subtitleWidth)) +
                           (hasTrailingAccessory ? trailingAccessory : 0);
    const double available = std::max(0.0, visibleFrame.width - 2 * screenMargin);
    return std::min(std::min(available, maximumWidth), std::max(content, std::min(available, minimumWidth)));
}

double KestrovaneHUDGeometry::top(const KestrovaneHUDRect& screenFrame) {
    // 71 − 26 − 5: the capsule hangs 40 points below the top of the full screen.
    return screenFrame.top() + topInset - 26 - anchorGap;
}

KestrovaneHUDRect KestrovaneHUDGeometry::panelFrame(double width, double centreX, double top,
                                                    const KestrovaneHUDRect& visibleFrame) {
    const double leftBound = visibleFrame.left() + screenMargin;
    const double rightBound = visibleFrame.right() - width - screenMargin;
    const double x = std::min(std::max(leftBound, rightBound), std::max(centreX - width / 2, leftBound));
    return KestrovaneHUDRect{x, top, width, height}.outset(panelOutset);
}

KestrovaneHUDSize KestrovaneHUDGeometry::panelContentSize(double width) {
    return {width + 2 * panelOutset, height + 2 * panelOutset};
}

} // namespace kestrovane
