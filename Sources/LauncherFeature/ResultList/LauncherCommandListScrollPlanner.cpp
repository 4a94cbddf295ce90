/*
 * Decides which scrolls follow from the change between two snapshots. Each watched field is
 * compared on its own and may add a scroll, so one update can yield several, in the fixed order of
 * the tests. A change of selection prefers the top of the list, where the selection can be seen
 * together with what stands above it, and moves to the row itself only when it does not fit there.
 * Row scrolls rely on the visibility last reported for the row and fall back on predicted heights
 * when there is none. Nothing is scrolled here and no state is kept; the caller carries out the
 * result.
 */
#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"

#include <algorithm>
#include <optional>

namespace kestrovane {
namespace {

using LauncherCommandListMetrics::ListLayout;
using LauncherCommandListMetrics::RowVisibility;
using LauncherCommandListMetrics::ScrollAnchor;
using Timing = LauncherCommandListScroll::Timing;

constexpr ScrollAnchor topAnchor{.x = 0.5, .y = 0};
// Leaves some of the preceding content in sight above the row: in a viewport 300 high, a row 40
// high lands 0.12 * 300 - 0.12 * 40 = 31.2 below the top, unless the scroll range ends sooner.
constexpr ScrollAnchor raisedAnchor{.x = 0.5, .y = 0.12};
constexpr ScrollAnchor centreAnchor{.x = 0.5, .y = 0.5};

LauncherCommandListScroll scrollToTop() {
    return {.targetID = std::string(commandListTopID), .anchor = topAnchor, .timing = Timing::nextTurn};
}

// Takes the same two fields as `LauncherCommandListLayout::make`, so that offsets predicted here
// agree with the stack laid out there.
ListLayout layoutOf(const LauncherCommandListSnapshot& snapshot) {
    return {.isCommandScopeActive = snapshot.isCommandScopeActive,
            .hidesTrackingHeaders = snapshot.hidesTrackingHeaders};
}

bool selectionFitsAtTop(const LauncherCommandListSnapshot& snapshot, const std::string& selectedID,
                        const LauncherCommandListVisibleBand& band) {
    // Works from predicted offsets and not from reported rows, so it can also answer for a row
    // that has not been laid out. The limit is the band's height, not the whole viewport's.
    const auto bottom = LauncherCommandListMetrics::rowBottomOffset(selectedID, snapshot.sections, layoutOf(snapshot));
    return LauncherCommandListMetrics::fitsAtTop(bottom, band.height());
}

// Scrolls to the top when the selection is seen whole there; nothing when it is not handled.
std::optional<LauncherCommandListScroll> scrollToTopIfSelectionFits(const LauncherCommandListSnapshot& snapshot,
                                                                    const LauncherCommandListVisibleBand& band) {
    if (!snapshot.shouldScrollToSelection) {
        return std::nullopt;
    }
    // The first result needs no measuring: the top is right for it even when the band is too short
    // to hold the row.
    if (snapshot.isFirstVisibleResultSelected) {
        return scrollToTop();
    }
    if (!snapshot.selectedCommandID || !selectionFitsAtTop(snapshot, *snapshot.selectedCommandID, band)) {
        return std::nullopt;
    }
    return scrollToTop();
}

std::optional<LauncherCommandListScroll> scrollToSelectedRow(const LauncherCommandListSnapshot& snapshot,
                                                             const std::string& selectedID,
                                                             const LauncherCommandRowVisibilities& visibilities,
                                                             const LauncherCommandListVisibleBand& band) {
    const double viewportHeight = band.viewport.height;
    const auto toRow = [&](ScrollAnchor anchor) {
        return LauncherCommandListScroll{.targetID = selectedID, .anchor = anchor, .timing = Timing::immediate};
    };
    const auto reported = visibilities.find(selectedID);
    // A report is of use only with a real viewport height; otherwise the row is treated as if it
    // had not been reported.
    if (viewportHeight > 0 && reported != visibilities.end()) {
        switch (reported->second.placement) {
        case RowVisibility::Placement::visible:
            // A row already seen whole stays where it is, so moving the selection within the band
            // does not shift the list.
            return std::nullopt;
        case RowVisibility::Placement::above:
            return toRow(raisedAnchor);
        case RowVisibility::Placement::below:
            // The reported height is used here, as the row has been laid out; the predicted one
            // further down serves rows without a report.
            return toRow(
                LauncherCommandListMetrics::bottomAnchor(reported->second.rowHeight, viewportHeight, band.height()));
        }
    }
    if (selectionFitsAtTop(snapshot, selectedID, band)) {
        return std::nullopt;
    }
    // A row without a report gives no direction to come from, so it is brought in at the bottom
    // anchor, as a row below the band is.
    const double predicted = LauncherCommandListMetrics::rowHeight(selectedID, snapshot.sections);
    return toRow(LauncherCommandListMetrics::bottomAnchor(predicted, viewportHeight, band.height()));
}

std::optional<LauncherCommandListScroll> timelineScroll(const LauncherCommandListSnapshot& snapshot) {
    if (!snapshot.selectedTrackingTimelineEventScrollID) {
        return std::nullopt;
    }
    const std::string& eventID = *snapshot.selectedTrackingTimelineEventScrollID;
    // Later events are centred so that their neighbours on both sides show; the first event
    // instead brings the start of its timeline to the top.
    if (snapshot.selectedTrackingTimelineEventIndex != 0) {
        return LauncherCommandListScroll{
            .targetID = eventID, .anchor = centreAnchor, .timing = Timing::nextTurnAnimated};
    }
    std::string target(commandListTopID);
    // For the first event, a timeline in the list is shown from the top of its row, while one that
    // is the inline answer goes to the top of the list. With no active timeline but an inline
    // answer, the event itself is the target; with neither, the top spacer set above stays.
    if (snapshot.activeTrackingTimelineCommandID) {
        if (snapshot.activeTrackingTimelineCommandID != snapshot.inlineResultID) {
            target = *snapshot.activeTrackingTimelineCommandID;
        }
    } else if (snapshot.inlineResultID) {
        target = eventID;
    }
    return LauncherCommandListScroll{
        .targetID = std::move(target), .anchor = topAnchor, .timing = Timing::nextTurnAnimated};
}

} // namespace

std::vector<LauncherCommandListScroll> planCommandListScrolls(const LauncherCommandListSnapshot& previous,
                                                              const LauncherCommandListSnapshot& next,
                                                              const LauncherCommandRowVisibilities& visibilities,
                                                              const LauncherCommandListVisibleBand& band) {
    std::vector<LauncherCommandListScroll> scrolls;
    const auto add = [&](std::optional<LauncherCommandListScroll> scroll) {
        if (scroll) {
            scrolls.push_back(std::move(*scroll));
        }
    };
    // The only test that can scroll to a row. The row is tried only when the top was refused, so a
    // change of selection adds at most one scroll.
    if (next.selectedCommandID != previous.selectedCommandID) {
        auto toTop = scrollToTopIfSelectionFits(next, band);
        if (toTop) {
            add(std::move(toTop));
        } else if (next.selectedCommandID && next.shouldScrollToSelection) {
            add(scrollToSelectedRow(next, *next.selectedCommandID, visibilities, band));
        }
    }
    if (next.selectedTrackingTimelineEventScrollID != previous.selectedTrackingTimelineEventScrollID) {
        add(timelineScroll(next));
    }
    // This and the next two tests react to changes around the selection, not of it, so they may
    // return to the top but do not chase a row. They can repeat a scroll to the top that the
    // selection has already added; repeats are kept.
    if (next.isMediaPlaybackSelected != previous.isMediaPlaybackSelected) {
        add(scrollToTopIfSelectionFits(next, band));
    }
    if (next.visibleCommandsFirstID != previous.visibleCommandsFirstID) {
        add(scrollToTopIfSelectionFits(next, band));
    }
    if (next.mediaSuggestionPlaybackID != previous.mediaSuggestionPlaybackID) {
        add(scrollToTopIfSelectionFits(next, band));
    }
    // Unlike the tests above, this one and the two below go to the top without asking whether the
    // selection fits there. Opening a scope that also changes the title therefore adds two such
    // scrolls.
    if (next.presentationRevision != previous.presentationRevision && next.shouldScrollToTopOnPresentation) {
        scrolls.push_back(scrollToTop());
    }
    if (next.isCommandScopeActive != previous.isCommandScopeActive) {
        scrolls.push_back(scrollToTop());
    }
    if (next.commandScopeTitle != previous.commandScopeTitle) {
        scrolls.push_back(scrollToTop());
    }
    return scrolls;
}

double anchoredContentY(double rowTop, double rowHeight, LauncherCommandListMetrics::ScrollAnchor anchor,
                        double viewportHeight, double contentHeight) {
    const double y = rowTop + anchor.y * rowHeight - anchor.y * viewportHeight;
    return std::clamp(y, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

} // namespace kestrovane
