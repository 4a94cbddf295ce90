#pragma once

#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The id of the invisible spacer above the first section; every scroll to the top targets it.
inline constexpr std::string_view commandListTopID = "__command-list-top__";

// One scroll the result list makes: the item with `targetID` (a command id, a timeline
// event's scroll id or the top spacer) placed by `anchor`.
struct LauncherCommandListScroll {
    enum class Timing {
        immediate,        // within the current update, not animated
        nextTurn,         // after the current update, not animated
        nextTurnAnimated, // after the current update, animated ease-in-out over 0.16 s
    };

    std::string targetID;
    LauncherCommandListMetrics::ScrollAnchor anchor{};
    Timing timing = Timing::immediate;

    bool operator==(const LauncherCommandListScroll&) const = default;
};

// The last reported visibility of each row that has been laid out, by command id.
using LauncherCommandRowVisibilities = std::map<std::string, LauncherCommandListMetrics::RowVisibility, std::less<>>;

// The scrolls a new snapshot asks of the list, in the order the list makes them. The
// first snapshot the list shows asks for none; pass it as both `previous` and `next`.
[[nodiscard]] std::vector<LauncherCommandListScroll>
planCommandListScrolls(const LauncherCommandListSnapshot& previous, const LauncherCommandListSnapshot& next,
                       const LauncherCommandRowVisibilities& visibilities, const LauncherCommandListVisibleBand& band);

// The content offset that puts the anchor's point of the row [rowTop, rowTop + rowHeight]
// on the same point of the viewport, kept within the scrollable range.
[[nodiscard]] double anchoredContentY(double rowTop, double rowHeight, LauncherCommandListMetrics::ScrollAnchor anchor,
                                      double viewportHeight, double contentHeight);

} // namespace kestrovane
