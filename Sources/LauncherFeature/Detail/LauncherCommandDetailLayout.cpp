/*
 * Computes the detail panel's column width and keyboard scrolling from plain numbers, with no
 * state kept between calls. A key becomes a signed step, its sign picks the column, and the target
 * is then held within that column's range.
 */
#include "LauncherFeature/Detail/LauncherCommandDetailLayout.hpp"

#include <algorithm>

namespace kestrovane::LauncherCommandDetailLayout {
namespace {

constexpr double metadataColumnShare = 0.44;
constexpr double metadataColumnMinimumWidth = 248;
constexpr double metadataColumnMaximumWidth = 276;
constexpr double lineStep = 52;
constexpr double pageStep = 420;

double step(ScrollKey key) {
    switch (key) {
    case ScrollKey::upArrow:
        return -lineStep;
    case ScrollKey::downArrow:
        return lineStep;
    case ScrollKey::pageUp:
        return -pageStep;
    case ScrollKey::pageDown:
        return pageStep;
    }
    return 0;
}

} // namespace

double metadataColumnWidth(double availableWidth) {
    // A width of 500 gives 248 (220 raised), 600 gives 264, and 700 gives 276 (308 cut).
    return std::min(metadataColumnMaximumWidth,
                    std::max(metadataColumnShare * availableWidth, metadataColumnMinimumWidth));
}

double scrollTarget(double currentOffset, ScrollKey key, double maximumOffset) {
    return std::max(0.0, std::min(currentOffset + step(key), maximumOffset));
}

ScrollOffsets scrollTargets(ScrollColumn content, ScrollColumn metadata, ScrollKey key) {
    // Half a point: a column resting at its end may sit a fraction short of it.
    constexpr double slack = 0.5;
    // Content at 299.7 of 300 counts as finished, so a down key moves the metadata. One press
    // moves one column: a step cut short at the content's end does not carry over.
    const bool movesMetadata =
        step(key) > 0 ? content.offset >= content.maximumOffset - slack : metadata.offset > slack;
    if (movesMetadata) {
        return {.content = content.offset,
                .metadata = scrollTarget(metadata.offset, key, std::max(metadata.maximumOffset, 0.0))};
    }
    return {.content = scrollTarget(content.offset, key, std::max(content.maximumOffset, 0.0)),
            .metadata = metadata.offset};
}

} // namespace kestrovane::LauncherCommandDetailLayout
