#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using testing::sceneCommand;
using Placement = LauncherCommandListMetrics::RowVisibility::Placement;
using Timing = LauncherCommandListScroll::Timing;

// One titled section of twelve plain rows "r0"…"r11": row k's bottom lies at 78 + 50k,
// so with the unmeasured band (263 high) rows r0…r3 fit at the top.
LauncherCommandListSnapshot listOfTwelve() {
    CommandSection section{.id = "results", .title = "Results", .role = CommandSectionRole::Results{}};
    for (int index = 0; index < 12; ++index) {
        section.commands.push_back(sceneCommand("r" + std::to_string(index), CommandCategory::applications));
    }
    LauncherCommandListSnapshot snapshot;
    snapshot.sections = {section};
    snapshot.shouldScrollToSelection = true;
    return snapshot;
}

const LauncherCommandListVisibleBand unmeasuredBand = LauncherCommandListVisibleBand::measure({}, {});
const LauncherCommandListScroll toTop{.targetID = std::string(commandListTopID), .timing = Timing::nextTurn};

LauncherCommandListScroll toRow(const std::string& id, double anchorY) {
    return {.targetID = id, .anchor = {.x = 0.5, .y = anchorY}, .timing = Timing::immediate};
}

TEST(LauncherCommandListScrollPlannerTests, ScrollsToTheSelectionByWhereItsRowWasLastSeen) {
    const double belowAnchor = (263.0 - 48) / (320 - 48);
    const double tallBelowAnchor = 0.12; // a 300-high row keeps its top in view
    const struct {
        const char* name;
        std::string selected;
        bool shouldScrollToSelection;
        bool isFirstVisibleResultSelected;
        LauncherCommandRowVisibilities visibilities;
        std::vector<LauncherCommandListScroll> scrolls;
    } cases[] = {
        {"not asked to follow the selection", "r9", false, false, {{"r9", {Placement::below, 48}}}, {}},
        {"fits at the top: top beats the row", "r3", true, false, {{"r3", {Placement::below, 48}}}, {toTop}},
        {"first visible result", "r9", true, true, {}, {toTop}},
        {"reported visible", "r9", true, false, {{"r9", {Placement::visible, 48}}}, {}},
        {"reported above", "r9", true, false, {{"r9", {Placement::above, 48}}}, {toRow("r9", 0.12)}},
        {"reported below", "r9", true, false, {{"r9", {Placement::below, 48}}}, {toRow("r9", belowAnchor)}},
        {"reported below, tall", "r9", true, false, {{"r9", {Placement::below, 300}}}, {toRow("r9", tallBelowAnchor)}},
        {"unmeasured: predicted height", "r9", true, false, {}, {toRow("r9", belowAnchor)}},
        {"first row below the band", "r4", true, false, {}, {toRow("r4", belowAnchor)}},
    };
    for (const auto& c : cases) {
        const LauncherCommandListSnapshot previous = listOfTwelve();
        LauncherCommandListSnapshot next = previous;
        next.selectedCommandID = c.selected;
        next.shouldScrollToSelection = c.shouldScrollToSelection;
        next.isFirstVisibleResultSelected = c.isFirstVisibleResultSelected;
        EXPECT_EQ(planCommandListScrolls(previous, next, c.visibilities, unmeasuredBand), c.scrolls) << c.name;
    }
}

TEST(LauncherCommandListScrollPlannerTests, EachWatchedFieldScrollsOncePerChangeAndNeverOnFirstShow) {
    // The selection stays put, so only the edited field triggers.
    const auto change = [](const std::string& selected, auto edit) {
        LauncherCommandListSnapshot next = listOfTwelve();
        next.selectedCommandID = selected;
        edit(next);
        return next;
    };
    const struct {
        const char* name;
        LauncherCommandListSnapshot next;
        std::vector<LauncherCommandListScroll> scrolls;
    } cases[] = {
        {"nothing changed", change("r1", [](auto&) {}), {}},
        {"media selection", change("r1", [](auto& s) { s.isMediaPlaybackSelected = true; }), {toTop}},
        {"media selection, selection off screen", change("r9", [](auto& s) { s.isMediaPlaybackSelected = true; }), {}},
        {"first visible command", change("r1", [](auto& s) { s.visibleCommandsFirstID = "r0"; }), {toTop}},
        {"media suggestion", change("r1", [](auto& s) { s.mediaSuggestionPlaybackID = "song"; }), {toTop}},
        {"new presentation, top asked",
         change("r1",
                [](auto& s) {
                    s.presentationRevision = 2;
                    s.shouldScrollToTopOnPresentation = true;
                }),
         {toTop}},
        {"new presentation, top not asked", change("r1", [](auto& s) { s.presentationRevision = 2; }), {}},
        {"scope opened",
         change("r1",
                [](auto& s) {
                    s.isCommandScopeActive = true;
                    s.shouldScrollToSelection = false;
                }),
         {toTop}},
        {"scope retitled",
         change("r1",
                [](auto& s) {
                    s.commandScopeTitle = "Files";
                    s.shouldScrollToSelection = false;
                }),
         {toTop}},
    };
    for (const auto& c : cases) {
        LauncherCommandListSnapshot previous = listOfTwelve();
        previous.selectedCommandID = c.next.selectedCommandID;
        EXPECT_EQ(planCommandListScrolls(previous, c.next, {}, unmeasuredBand), c.scrolls) << c.name;
    }
}

TEST(LauncherCommandListScrollPlannerTests, TimelineSelectionScrollsAnimatedToItsTarget) {
    using Anchor = LauncherCommandListMetrics::ScrollAnchor;
    const auto animated = [](std::string target, double anchorY) {
        return LauncherCommandListScroll{.targetID = std::move(target),
                                         .anchor = Anchor{.x = 0.5, .y = anchorY},
                                         .timing = Timing::nextTurnAnimated};
    };
    const struct {
        const char* name;
        std::optional<std::string> eventID;
        int index;
        std::optional<std::string> activeCommandID;
        std::optional<std::string> inlineResultID;
        std::vector<LauncherCommandListScroll> scrolls;
    } cases[] = {
        {"event cleared", std::nullopt, 0, "p", "p", {}},
        {"later event: centred", "p#3", 3, "p", "p", {animated("p#3", 0.5)}},
        {"first event of the inline answer: top", "p#0", 0, "p", "p", {animated(std::string(commandListTopID), 0)}},
        {"first event of a listed parcel: its row", "p#0", 0, "p", "other", {animated("p", 0)}},
        {"no active timeline, inline answer: the event", "p#0", 0, std::nullopt, "p", {animated("p#0", 0)}},
        {"no active timeline, no answer: top",
         "p#0",
         0,
         std::nullopt,
         std::nullopt,
         {animated(std::string(commandListTopID), 0)}},
    };
    for (const auto& c : cases) {
        LauncherCommandListSnapshot previous;
        previous.selectedTrackingTimelineEventScrollID = "p#1";
        LauncherCommandListSnapshot next;
        next.selectedTrackingTimelineEventScrollID = c.eventID;
        next.selectedTrackingTimelineEventIndex = c.index;
        next.activeTrackingTimelineCommandID = c.activeCommandID;
        next.inlineResultID = c.inlineResultID;
        EXPECT_EQ(planCommandListScrolls(previous, next, {}, unmeasuredBand), c.scrolls) << c.name;
    }
}

TEST(LauncherCommandListScrollPlannerTests, AnchoredContentYAlignsTheAnchorWithinTheScrollableRange) {
    const struct {
        double rowTop, rowHeight, anchorY, contentY;
    } cases[] = {
        {500, 48, 0, 500},            // top anchor: row top on viewport top
        {500, 48, 0.5, 500 - 136},    // centred
        {500, 48, 1, 500 + 48 - 320}, // bottom on bottom
        {10, 48, 0.5, 0},             // never above the content
        {1900, 48, 0, 2000 - 320},    // never past its end
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(anchoredContentY(c.rowTop, c.rowHeight, {.x = 0.5, .y = c.anchorY}, 320, 2000), c.contentY)
            << c.rowTop << " " << c.anchorY;
    }
}

} // namespace
} // namespace kestrovane
