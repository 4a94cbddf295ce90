/*
 * Scrolls down for the bottom edge, then back up for the top edge, and clamps the result to the
 * content.
 */
#include "LauncherFeature/Forms/LauncherFormScroll.hpp"

#include <algorithm>

namespace kestrovane::LauncherFormScroll {

double contentYRevealing(const Viewport& viewport, double top, double bottom, double margin) {
    const double wantedTop = top - margin;
    const double wantedBottom = bottom + margin;
    const double shown = std::max(0.0, viewport.height - viewport.coveredBottom);
    double contentY = viewport.contentY;
    // With height 300, 40 covered and offset 0, 260 shows; a wanted bottom of 300 scrolls to 40.
    if (wantedBottom > contentY + shown) {
        contentY = wantedBottom - shown;
    }
    // Tested last, so the top wins when the span is taller than what shows.
    if (wantedTop < contentY) {
        contentY = wantedTop;
    }
    const double furthest = std::max(0.0, viewport.contentHeight - viewport.height);
    return std::clamp(contentY, 0.0, furthest);
}

} // namespace kestrovane::LauncherFormScroll
