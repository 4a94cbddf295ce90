/*
 * Computes the geometry of the result list without drawing it. A snapshot is turned into a flat
 * run of items with running top edges, and the other functions answer from that run: which item
 * has an id, where the rows sit against the visible band at a given scroll offset, and which
 * offset brings a row to an anchor. Heights come from the shared list metrics, so the positions
 * are predictions that hold only while the drawn views keep to the same metrics.
 */
#include "LauncherFeature/ResultList/LauncherCommandListLayout.hpp"

#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"

#include <algorithm>

namespace kestrovane {

namespace Metrics = LauncherCommandListMetrics;
using ItemKind = LauncherCommandListItem::Kind;

namespace {

constexpr double answerSpacerHeight = 1;
constexpr double placeholderMinimumHeight = 260;
// Added to the first header's height, this makes a later header exactly `sectionHeaderHeight`
// tall.
constexpr double laterHeaderTopPadding = Metrics::sectionHeaderHeight - Metrics::firstSectionHeaderHeight;

} // namespace

LauncherCommandListLayout LauncherCommandListLayout::make(const LauncherCommandListSnapshot& snapshot) {
    LauncherCommandListLayout layout;
    const Metrics::ListLayout listLayout{.isCommandScopeActive = snapshot.isCommandScopeActive,
                                         .hidesTrackingHeaders = snapshot.hidesTrackingHeaders};
    double y = 0;
    // The gap goes before each item but the first, so none trails the last one. With a gap of 2, a
    // spacer 6 high at 0 puts the next item at 8, and if that is 40 high the one after it at 50.
    const auto append = [&](LauncherCommandListItem item) {
        if (!layout.items.empty()) {
            y += Metrics::rowSpacing;
        }
        item.y = y;
        y += item.height;
        layout.items.push_back(std::move(item));
    };
    append({.kind = ItemKind::topSpacer,
            .id = commandListTopID,
            .height = Metrics::topInset(snapshot.sections, listLayout)});
    if (snapshot.sections.empty()) {
        // An inline answer wins over both placeholders, even while results are still coming.
        if (snapshot.inlineResultID) {
            append({.kind = ItemKind::answerSpacer, .id = "answer-spacer", .height = answerSpacerHeight});
        } else {
            // "Nothing found" waits until nothing more can come.
            const bool isWaiting = snapshot.isCommandScopeLoading || snapshot.areResultsComing;
            append({.kind = isWaiting ? ItemKind::loading : ItemKind::emptyState,
                    .id = isWaiting ? "loading" : "empty-state",
                    .height = placeholderMinimumHeight});
        }
    }
    for (const auto& section : snapshot.sections) {
        if (Metrics::showsHeader(section, listLayout)) {
            // Compared with the snapshot's first section, not the first header drawn: when the
            // first section shows no header, the next one still gets its padding.
            const bool isFirst = section.id == snapshot.sections.front().id;
            const double padding = isFirst ? 0 : laterHeaderTopPadding;
            append({.kind = ItemKind::header,
                    .id = section.id,
                    .height = Metrics::firstSectionHeaderHeight + padding,
                    .headerTopPadding = padding,
                    .section = &section});
        }
        for (const auto& command : section.commands) {
            append({.kind = ItemKind::row,
                    .id = command.id(),
                    .height = Metrics::rowHeight(command),
                    .section = &section,
                    .command = &command});
        }
    }
    layout.contentHeight = y;
    return layout;
}

const LauncherCommandListItem* LauncherCommandListLayout::item(std::string_view id) const {
    // Headers are skipped because their ids are section ids, which are not scroll targets and
    // could match a command's id. The pointer returned leads into `items` and is good only while
    // that vector is unchanged.
    const auto found =
        std::ranges::find_if(items, [&](const auto& item) { return item.kind != ItemKind::header && item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

LauncherCommandListScrollPlanner::RowVisibilities
LauncherCommandListLayout::visibilities(double contentY, const LauncherCommandListVisibleBand& band,
                                        double layoutMargin) const {
    using Placement = Metrics::RowVisibility::Placement;
    LauncherCommandListScrollPlanner::RowVisibilities visibilities;
    const double viewportTop = band.viewport.minY();
    for (const auto& item : items) {
        // From content to the band's coordinates: with the viewport's top at 100 and the content
        // scrolled to 200, a row at 250 has its top at 150.
        const double top = viewportTop + item.y - contentY;
        const double bottom = top + item.height;
        const bool isLaidOut = bottom >= viewportTop - layoutMargin && top <= band.viewport.maxY() + layoutMargin;
        if (item.kind != ItemKind::row || !isLaidOut) {
            continue;
        }
        // A row touching an edge of the band is still visible.
        const Placement placement = top < band.top         ? Placement::above
                                    : bottom > band.bottom ? Placement::below
                                                           : Placement::visible;
        // If an id occurs twice among the laid out rows, the upper one keeps its entry.
        visibilities.try_emplace(std::string(item.id),
                                 Metrics::RowVisibility{.placement = placement, .rowHeight = item.height});
    }
    return visibilities;
}

double anchoredContentY(double rowTop, double rowHeight, LauncherCommandListMetrics::ScrollAnchor anchor,
                        double viewportHeight, double contentHeight) {
    const double y = rowTop + anchor.y * rowHeight - anchor.y * viewportHeight;
    // Content shorter than the viewport would give a negative upper bound; the inner maximum makes
    // it 0, so such a list stays at the top and the clamp's bounds stay in order.
    return std::clamp(y, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

} // namespace kestrovane
