/*
 * Holds the fixed sizes and proportions of the loading indicators as plain calculations.
 */
#include "KestrovaneViewToolkit/Loading/LoadingIndicatorMetrics.hpp"

#include <algorithm>

namespace kestrovane {

LoadingContentMetrics loadingContentMetrics(LoadingContentSize size) {
    switch (size) {
    case LoadingContentSize::compact:
        return {18, 11, 7, 0};
    case LoadingContentSize::morph:
        return {30, 20, 10, 12};
    case LoadingContentSize::prominent:
        return {34, 18, 10, 8};
    }
    // Reached only by a value outside the enum, which gets the compact measures.
    return {18, 11, 7, 0};
}

double fluidDotsFrameSide(double dotsSide) {
    return dotsSide * fluidDotsOverflow;
}

std::optional<double> topLoadingGlowWidth(double offeredWidth) {
    if (offeredWidth < 0) {
        return std::nullopt;
    }
    // Widths of 1000, 400 and 300 give 460, 260 and 216: the 260 minimum yields to the 0.72 share.
    const double width = std::min(0.72 * offeredWidth, std::max(0.46 * offeredWidth, 260.0));
    return width > 0 ? std::optional(width) : std::nullopt;
}

ActivityRingArc activityRingArc() {
    // The circle is trimmed to 0.08 … 0.86 of its length, starting at the top.
    return {0.08 * 360, 0.86 * 360};
}

} // namespace kestrovane
