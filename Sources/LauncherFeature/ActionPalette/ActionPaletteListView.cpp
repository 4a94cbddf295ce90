/*
 * Sorts action ids into groups and derives the dividers and the list's height from them.
 * listHeight counts through dividerCount, which asks showsDivider for each row, so the height
 * follows the same rule as the dividers.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteListView.hpp"

#include "KestrovaneCommandKit/LauncherAction.hpp"

#include <algorithm>

namespace kestrovane::ActionPaletteListView {

int group(std::string_view actionID) {
    if (actionID == "default:media-open-player") {
        return 0;
    }
    // Must precede the "media:" test, which matches these ids too and would return 2.
    if (actionID.starts_with("media:output-device:")) {
        return 1;
    }
    if (actionID.starts_with("media:")) {
        return 2;
    }
    if (actionID.starts_with("default:") || actionID == "calendar:open-in-calendar") {
        return 0;
    }
    if (actionID.find("copy") != std::string_view::npos || actionID == "calendar:email-attendees") {
        return 1;
    }
    if (actionID == "file:quick-look" || actionID == "file:show-in-finder") {
        return 0;
    }
    if (actionID == "system:remove-suggestion" || actionID == "file:move-to-trash") {
        return 2;
    }
    return 1;
}

bool showsDivider(std::span<const LauncherAction> actions, std::size_t position) {
    // Besides hiding the first divider, this keeps the `position - 1` lookup below within the
    // span.
    if (position < 1 || position >= actions.size()) {
        return false;
    }
    const auto& action = actions[position];
    // Compares neighbours only, so groups running 0, 1, 0 get two dividers.
    return action.startsNewSection || group(action.id) != group(actions[position - 1].id);
}

std::size_t dividerCount(std::span<const LauncherAction> actions) {
    std::size_t count = 0;
    for (std::size_t position = 1; position < actions.size(); ++position) {
        count += showsDivider(actions, position) ? 1 : 0;
    }
    return count;
}

double stackHeight(std::size_t rows, std::size_t dividers) {
    return static_cast<double>(rows) * rowHeight + static_cast<double>(dividers) * dividerHeight;
}

double listHeight(std::span<const LauncherAction> actions, double maximumHeight) {
    // 7 covers the list's bottom padding.
    constexpr double bottomPadding = 7;
    constexpr double reservedForTitleAndSearch = 76;
    // An empty list still takes one row: 38 + 7 = 45.
    const auto rows = std::max<std::size_t>(actions.size(), 1);
    const double content = stackHeight(rows, dividerCount(actions)) + bottomPadding;
    // Ten rows with two dividers need 380 + 20 + 7 = 407; a maximum of 400 cuts that to 324. Below
    // a maximum of 114 the one-row floor of 38 applies.
    return std::min(std::max(maximumHeight - reservedForTitleAndSearch, rowHeight), content);
}

} // namespace kestrovane::ActionPaletteListView
