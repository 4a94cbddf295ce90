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
    return std::min(metadataColumnMaximumWidth,
                    std::max(metadataColumnShare * availableWidth, metadataColumnMinimumWidth));
}

double scrollTarget(double currentOffset, ScrollKey key, double maximumOffset) {
    return std::max(0.0, std::min(currentOffset + step(key), maximumOffset));
}

} // namespace kestrovane::LauncherCommandDetailLayout
