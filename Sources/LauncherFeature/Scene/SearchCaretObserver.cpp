/*
 * Reduces the caret's state to one number, testing for an inactive field or missing caret first,
 * then a non-finite position, then a negative one.
 */
#include "LauncherFeature/Scene/SearchCaretObserver.hpp"

#include "LauncherFeature/Scene/LauncherSearchTextMetrics.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane::SearchCaretObserver {

double fallbackCaretX(const LauncherTextMeasurer& measurer, std::string_view text) {
    return text.empty() ? -1 : LauncherSearchTextMetrics::searchTextWidth(measurer, text) + 1;
}

double reportedCaretX(bool isActive, std::optional<double> caretX, const LauncherTextMeasurer& measurer,
                      std::string_view text) {
    if (!isActive || !caretX) {
        return -1;
    }
    // Must come before the clamp: std::max with NaN first returns NaN.
    if (!std::isfinite(*caretX)) {
        return fallbackCaretX(measurer, text);
    }
    return std::max(*caretX, 0.0);
}

} // namespace kestrovane::SearchCaretObserver
