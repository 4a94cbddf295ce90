#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using LauncherCommandListMetrics::ScrollAnchor;
using Placement = LauncherCommandListMetrics::RowVisibility::Placement;
using Timing = LauncherCommandListScroll::Timing;

constexpr ScrollAnchor topAnchor{.x = 0.5, .y = 0};
constexpr ScrollAnchor centreAnchor{.x = 0.5, .y = 0.5};
constexpr ScrollAnchor nearTopAnchor{.x = 0.5, .y = 0.12};

struct SelectionFit {
    bool isHandled = false;
    std::optional<LauncherCommandListScroll> scroll;
};

// Prefers the top of the list whenever the selection is seen from there.
SelectionFit scrollToTopIfTheSelectionFits(const LauncherCommandListSnapshot& snapshot,
                                           const LauncherCommandListVisibleBand& band) {
    if (!snapshot.shouldScrollToSelection) {
        return {};
    }
    if (snapshot.isFirstVisibleResultSelected) {
        return {.isHandled = true, .scroll = LauncherCommandListScroll::toTop()};
    }
    if (!snapshot.selectedCommandID) {
        return {};
    }
    const auto offset = LauncherCommandListMetrics::rowBottomOffset(*snapshot.selectedCommandID, snapshot.sections,
                                                                    listLayout(snapshot));
    if (!LauncherCommandListMetrics::fitsAtTop(offset, band.height())) {
        return {};
    }
    return {.isHandled = true, .scroll = LauncherCommandListScroll::toTop()};
}

// The selected event of a parcel timeline: further events are centred; the first
// brings its whole card (or the list's top, for the inline answer's card) into view.
std::optional<LauncherCommandListScroll> timelineScroll(const LauncherCommandListSnapshot& snapshot) {
    const auto& eventID = snapshot.selectedTrackingTimelineEventScrollID;
    if (!eventID) {
        return std::nullopt;
    }
    if (snapshot.selectedTrackingTimelineEventIndex != 0) {
        return LauncherCommandListScroll{*eventID, centreAnchor, Timing::nextTurnAnimated};
    }
    std::string target(commandListTopID);
    if (const auto& timelineCommandID = snapshot.activeTrackingTimelineCommandID) {
        if (timelineCommandID != snapshot.inlineResultID) {
            target = *timelineCommandID;
        }
    } else if (snapshot.inlineResultID) {
        target = *eventID;
    }
    return LauncherCommandListScroll{std::move(target), topAnchor, Timing::nextTurnAnimated};
}

void append(std::vector<LauncherCommandListScroll>& scrolls, std::optional<LauncherCommandListScroll> scroll) {
    if (scroll) {
        scrolls.push_back(std::move(*scroll));
    }
}

} // namespace

LauncherCommandListScroll LauncherCommandListScroll::toTop() {
    return {std::string(commandListTopID), topAnchor, Timing::nextTurn};
}

LauncherCommandListMetrics::ListLayout listLayout(const LauncherCommandListSnapshot& snapshot) {
    return {.isCommandScopeActive = snapshot.isCommandScopeActive,
            .hidesTrackingHeaders = snapshot.hidesTrackingHeaders};
}

std::vector<LauncherCommandListScroll>
LauncherCommandListScrollPlanner::update(const LauncherCommandListSnapshot& snapshot,
                                         const LauncherCommandListVisibleBand& band) {
    Triggers current{
        .selectedCommandID = snapshot.selectedCommandID,
        .selectedTrackingTimelineEventScrollID = snapshot.selectedTrackingTimelineEventScrollID,
        .isMediaPlaybackSelected = snapshot.isMediaPlaybackSelected,
        .visibleCommandsFirstID = snapshot.visibleCommandsFirstID,
        .mediaSuggestionPlaybackID = snapshot.mediaSuggestionPlaybackID,
        .presentationRevision = snapshot.presentationRevision,
        .isCommandScopeActive = snapshot.isCommandScopeActive,
        .commandScopeTitle = snapshot.commandScopeTitle,
    };
    const auto previous = std::exchange(previous_, current);
    std::vector<LauncherCommandListScroll> scrolls;
    if (!previous) {
        return scrolls;
    }
    if (current.selectedCommandID != previous->selectedCommandID) {
        auto fit = scrollToTopIfTheSelectionFits(snapshot, band);
        if (!fit.isHandled && current.selectedCommandID && snapshot.shouldScrollToSelection) {
            fit.scroll = scrollToSelectedRow(*current.selectedCommandID, snapshot, band);
        }
        append(scrolls, std::move(fit.scroll));
    }
    if (current.selectedTrackingTimelineEventScrollID != previous->selectedTrackingTimelineEventScrollID) {
        append(scrolls, timelineScroll(snapshot));
    }
    if (current.isMediaPlaybackSelected != previous->isMediaPlaybackSelected ||
        current.visibleCommandsFirstID != previous->visibleCommandsFirstID ||
        current.mediaSuggestionPlaybackID != previous->mediaSuggestionPlaybackID) {
        append(scrolls, scrollToTopIfTheSelectionFits(snapshot, band).scroll);
    }
    const bool scopeChanged = current.isCommandScopeActive != previous->isCommandScopeActive ||
                              current.commandScopeTitle != previous->commandScopeTitle;
    const bool presentationReset =
        current.presentationRevision != previous->presentationRevision && snapshot.shouldScrollToTopOnPresentation;
    if (scopeChanged || presentationReset) {
        scrolls.push_back(LauncherCommandListScroll::toTop());
    }
    // Several triggers of one update may each scroll to the top: once is enough.
    scrolls.erase(std::unique(scrolls.begin(), scrolls.end()), scrolls.end());
    return scrolls;
}

std::optional<LauncherCommandListScroll>
LauncherCommandListScrollPlanner::scrollToSelectedRow(const std::string& commandID,
                                                      const LauncherCommandListSnapshot& snapshot,
                                                      const LauncherCommandListVisibleBand& band) const {
    const double viewportHeight = band.viewport.height;
    const auto reported = rowVisibilities_.find(commandID);
    if (viewportHeight > 0 && reported != rowVisibilities_.end()) {
        switch (reported->second.placement) {
        case Placement::visible:
            return std::nullopt;
        case Placement::above:
            return LauncherCommandListScroll{commandID, nearTopAnchor, Timing::now};
        case Placement::below:
            return LauncherCommandListScroll{
                commandID,
                LauncherCommandListMetrics::bottomAnchor(reported->second.rowHeight, viewportHeight, band.height()),
                Timing::now};
        }
    }
    const auto offset = LauncherCommandListMetrics::rowBottomOffset(commandID, snapshot.sections, listLayout(snapshot));
    // A row no section holds has nowhere to be scrolled to.
    if (!offset || LauncherCommandListMetrics::fitsAtTop(offset, band.height())) {
        return std::nullopt;
    }
    const double predictedHeight = LauncherCommandListMetrics::rowHeight(commandID, snapshot.sections);
    return LauncherCommandListScroll{
        commandID, LauncherCommandListMetrics::bottomAnchor(predictedHeight, viewportHeight, band.height()),
        Timing::now};
}

bool LauncherCommandListScrollPlanner::setRowVisibilities(RowVisibilities visibilities) {
    if (visibilities == rowVisibilities_) {
        return false;
    }
    rowVisibilities_ = std::move(visibilities);
    return true;
}

} // namespace kestrovane
