#pragma once

#include <optional>

namespace kestrovane {

enum class LoadingContentSize { compact, morph, prominent };

// The dot cluster and caption of the loading content at one of its sizes.
struct LoadingContentMetrics {
    double dotsSide;
    double captionFontSize;
    double spacing;
    double horizontalPadding; // on the leading and on the trailing edge
};

[[nodiscard]] LoadingContentMetrics loadingContentMetrics(LoadingContentSize size);

// The dots' animation is framed this much larger than the square they occupy and
// overflows it equally on every side.
inline constexpr double fluidDotsOverflow = 1.65;
[[nodiscard]] double fluidDotsFrameSide(double dotsSide);

// The width of the glow along a loading surface's top edge `offeredWidth` wide; none
// when there is no room for one.
[[nodiscard]] std::optional<double> topLoadingGlowWidth(double offeredWidth);

// The activity ring's arc in degrees clockwise from the top: its gap lies across the top.
struct ActivityRingArc {
    double startDegrees;
    double endDegrees;
};
[[nodiscard]] ActivityRingArc activityRingArc();

} // namespace kestrovane
