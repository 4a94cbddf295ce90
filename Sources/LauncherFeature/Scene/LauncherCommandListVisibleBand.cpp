/*
 * Works out which part of the list stays visible above the footer and how much room to leave below
 * the last row, using fixed sizes for frames not yet measured.
 */
#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"

#include <algorithm>

namespace kestrovane {

LauncherCommandListVisibleBand LauncherCommandListVisibleBand::measure(const SceneRect& viewportFrame,
                                                                       const SceneRect& footerContentFrame) {
    constexpr double unmeasuredViewportHeight = 320;
    constexpr double unmeasuredFooterHeight = 46;
    constexpr double footerClearance = 11;
    const SceneRect viewport = viewportFrame.isEmpty()
                                   ? SceneRect{.x = 0, .y = 0, .width = 0, .height = unmeasuredViewportHeight}
                                   : viewportFrame;
    const double footerTop =
        footerContentFrame.isEmpty() ? viewport.maxY() - unmeasuredFooterHeight : footerContentFrame.minY();
    // With neither frame measured this is 320 - 46 - 11 = 263. A footer below the viewport leaves
    // all of it visible.
    const double limit = std::min(footerTop - footerClearance, viewport.maxY());
    // The max keeps the band's height from going negative.
    return {.viewport = viewport, .top = viewport.minY(), .bottom = std::max(limit, viewport.minY())};
}

double LauncherCommandListVisibleBand::bottomSafeArea() const {
    constexpr double minimum = 126;
    constexpr double clearance = 64;
    // The same band gives 320 - 263 + 64 = 121, raised to 126.
    return std::max(viewport.maxY() - bottom + clearance, minimum);
}

} // namespace kestrovane
