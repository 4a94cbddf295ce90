#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

namespace kestrovane {

// The part of the result list's viewport the footer leaves uncovered. Every rule
// that asks what of the list the user sees (the list's bottom padding, the
// surfaces' safe area, row visibility, scroll anchors) reads it from here.
struct LauncherCommandListVisibleBand {
    // The viewport, or a 320-point-high stand-in while it is not measured.
    SceneRect viewport;
    double top = 0;
    double bottom = 0;

    // Measured in the list's coordinate space from the two frames the views report;
    // an unmeasured footer counts as one whose top is 46 points above the viewport's bottom.
    [[nodiscard]] static LauncherCommandListVisibleBand measure(const SceneRect& viewportFrame,
                                                                const SceneRect& footerContentFrame);

    [[nodiscard]] double height() const { return bottom - top; }
    // Room below the last row so it can be scrolled up to the band's bottom: at least 126.
    [[nodiscard]] double bottomSafeArea() const;
    // Room below the last row that scrolls it exactly to the band's bottom and no further.
    [[nodiscard]] double contentEndPadding() const { return viewport.maxY() - bottom; }

    bool operator==(const LauncherCommandListVisibleBand&) const = default;
};

} // namespace kestrovane
