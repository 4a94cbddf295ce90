#pragma once

#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One child of the result list's stack, in order from the top, with where it sits.
struct LauncherCommandListItem {
    enum class Kind {
        topSpacer,
        header,
        row,
        answerSpacer, // no sections, an inline answer above the list
        loading,      // no sections yet, the open scope or the query's results still coming
        emptyState,
    };

    Kind kind = Kind::row;
    // The scroll identity: the command id for rows, the section id for headers. Points
    // into the snapshot, as the section and command do, or at a constant.
    std::string_view id;
    double y = 0; // top edge, from the top of the content
    double height = 0;
    double headerTopPadding = 0;
    const CommandSection* section = nullptr;  // headers and rows
    const LauncherCommand* command = nullptr; // rows
};

// The stack the list draws for a snapshot: the top spacer, then headers and rows with
// their predicted heights and the 2-point gaps, or the one placeholder of an empty list.
// Points into `snapshot`, which must outlive it.
struct LauncherCommandListLayout {
    std::vector<LauncherCommandListItem> items;
    double contentHeight = 0; // without the bottom padding

    [[nodiscard]] static LauncherCommandListLayout make(const LauncherCommandListSnapshot& snapshot);

    // The first item with the scroll identity `id`; nothing for a header or an unknown id.
    [[nodiscard]] const LauncherCommandListItem* item(std::string_view id) const;
    // Where each row the lazy list has laid out sits against the band, with the content
    // scrolled to `contentY`: the rows within `layoutMargin` of the viewport.
    [[nodiscard]] LauncherCommandListScrollPlanner::RowVisibilities
    visibilities(double contentY, const LauncherCommandListVisibleBand& band, double layoutMargin) const;
};

// The content offset that puts the anchor's point of the row [rowTop, rowTop + rowHeight]
// on the same point of the viewport, kept within the scrollable range.
[[nodiscard]] double anchoredContentY(double rowTop, double rowHeight, LauncherCommandListMetrics::ScrollAnchor anchor,
                                      double viewportHeight, double contentHeight);

} // namespace kestrovane
