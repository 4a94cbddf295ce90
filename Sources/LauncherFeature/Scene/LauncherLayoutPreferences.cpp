/*
 * Picks which of two reported frames to keep, and tells whether a row lies within the visible band
 * or past one of its edges.
 */
#include "LauncherFeature/Scene/LauncherLayoutPreferences.hpp"

namespace kestrovane::LauncherLayoutPreferences {

SceneRect reduceFrame(const SceneRect& current, const SceneRect& next) {
    return next.isEmpty() ? current : next;
}

LauncherCommandListMetrics::RowVisibility rowVisibility(const SceneRect& rowFrame, double bandTop, double bandBottom) {
    using Placement = LauncherCommandListMetrics::RowVisibility::Placement;
    // The comparisons are strict, so a row flush with an edge is visible. Against a band from 100
    // to 130, a row from 90 to 140 is above.
    auto placement = Placement::visible;
    if (rowFrame.minY() < bandTop) {
        placement = Placement::above;
    } else if (rowFrame.maxY() > bandBottom) {
        placement = Placement::below;
    }
    return {.placement = placement, .rowHeight = rowFrame.height};
}

} // namespace kestrovane::LauncherLayoutPreferences
