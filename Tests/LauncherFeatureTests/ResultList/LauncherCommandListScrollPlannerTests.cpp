/*
 * Checks when the command list scrolls by itself and where to. The planner remembers the last
 * snapshot and compares the next one with it, so a test first gives it a base snapshot, changes a
 * copy and looks at the scrolls the second update returns. Row visibilities reported beforehand
 * decide whether a selected row needs to move; without a report the planner predicts the row's
 * place. The last test covers the row predicates for selection and expansion, which read the same
 * snapshot.
 */
#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace kestrovane {
namespace {

using test::applicationCommand;
using test::trackingCommand;
using Placement = LauncherCommandListMetrics::RowVisibility::Placement;
using Scroll = LauncherCommandListScroll;
using Timing = Scroll::Timing;

// Ten plain rows under one header: row n's bottom lies at 10 + 20 + 48n + 2(n − 1).
LauncherCommandListSnapshot tenRows() {
    std::vector<LauncherCommand> commands;
    for (int row = 1; row <= 10; ++row) {
        commands.push_back(applicationCommand(std::to_string(row)));
    }
    LauncherCommandListSnapshot snapshot;
    snapshot.sections.push_back(CommandSection::results(std::move(commands)));
    // applicationCommand("1") yields the id "app:1", so the base selection is the first row, which
    // already fits at the top.
    snapshot.selectedCommandID = "app:1";
    snapshot.shouldScrollToSelection = true;
    return snapshot;
}

// The band of a 320-point viewport whose footer leaves 263 points: rows 1 to 4 fit at the top.
const auto band = LauncherCommandListVisibleBand::measure({0, 0, 600, 320}, {});

// Runs one change through a fresh planner, so no case sees the state of another. The visibilities
// are set before the first update, and an empty set means that no row has been measured.
std::vector<Scroll> scrollsAfter(const std::function<void(LauncherCommandListSnapshot&)>& change,
                                 LauncherCommandListScrollPlanner::RowVisibilities visibilities = {}) {
    LauncherCommandListScrollPlanner planner;
    planner.setRowVisibilities(std::move(visibilities));
    auto snapshot = tenRows();
    // This update only records the base; without it the second one would have nothing to compare
    // with.
    EXPECT_TRUE(planner.update(snapshot, band).empty()) << "the first snapshot scrolls nowhere";
    change(snapshot);
    return planner.update(snapshot, band);
}

// The scroll expected for a change of selection: centred across, at once and without animation.
Scroll toRow(const std::string& id, double anchorY) {
    return {id, {.x = 0.5, .y = anchorY}, Timing::now};
}

TEST(LauncherCommandListScrollPlannerTests, ScrollsToTheSelectedRowByWhatItReportedOrWasPredicted) {
    const auto bottomOnBand = LauncherCommandListMetrics::bottomAnchor(48, 320, 263).y;
    // By the formula at tenRows, row 4 ends at 228 and fits the 263 points, so the list goes to
    // its top rather than to the row. Row 7 ends at 378, so its reported placement decides:
    // visible stays, above goes to anchor 0.12, below to the band's bottom. Row 9 has no report,
    // but its predicted end at 478 puts it below.
    const struct {
        const char* name;
        std::string selection;
        LauncherCommandListScrollPlanner::RowVisibilities visibilities;
        std::vector<Scroll> scrolls;
    } cases[] = {
        {"a row that fits at the top prefers the top", "app:4", {}, {Scroll::toTop()}},
        {"a reported visible row stays", "app:7", {{"app:7", {Placement::visible, 48}}}, {}},
        {"a row above comes near the top", "app:7", {{"app:7", {Placement::above, 48}}}, {toRow("app:7", 0.12)}},
        {"a row below comes to the band's bottom",
         "app:7",
         {{"app:7", {Placement::below, 48}}},
         {toRow("app:7", bottomOnBand)}},
        {"an unmeasured row uses its predicted height", "app:9", {}, {toRow("app:9", bottomOnBand)}},
        {"an id no section holds scrolls nowhere", "app:none", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrollsAfter([&](auto& snapshot) { snapshot.selectedCommandID = c.selection; }, c.visibilities),
                  c.scrolls)
            << c.name;
    }
}

TEST(LauncherCommandListScrollPlannerTests, EachTriggerScrollsOnlyAsItsRuleSays) {
    // Each case changes only the fields of one trigger, so the scroll can be traced to it. Row 9
    // lies too low to fit at the top, which shows that selecting the first visible result leads to
    // the top whatever the row's position. A new presentation revision does nothing by itself; the
    // list returns to its top only if the snapshot also asks for it.
    const struct {
        const char* name;
        std::function<void(LauncherCommandListSnapshot&)> change;
        std::vector<Scroll> scrolls;
    } cases[] = {
        {"nothing changed", [](auto&) {}, {}},
        {"a selection that is not to be kept in view",
         [](auto& s) {
             s.shouldScrollToSelection = false;
             s.selectedCommandID = "app:9";
         },
         {}},
        {"the first visible result selected",
         [](auto& s) {
             s.selectedCommandID = "app:9";
             s.isFirstVisibleResultSelected = true;
         },
         {Scroll::toTop()}},
        {"the media row takes the selection, the selected row fits",
         [](auto& s) { s.isMediaPlaybackSelected = true; },
         {Scroll::toTop()}},
        {"new results whose selection lies low do not scroll",
         [](auto& s) {
             s.selectedCommandID = std::nullopt;
             s.visibleCommandsFirstID = "app:1";
         },
         {}},
        {"a scope opens", [](auto& s) { s.isCommandScopeActive = true; }, {Scroll::toTop()}},
        {"the scope's title changes", [](auto& s) { s.commandScopeTitle = "Clipboard History"; }, {Scroll::toTop()}},
        {"a presentation that resets the list",
         [](auto& s) {
             s.presentationRevision = 2;
             s.shouldScrollToTopOnPresentation = true;
         },
         {Scroll::toTop()}},
        {"a presentation that keeps the list", [](auto& s) { s.presentationRevision = 2; }, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrollsAfter(c.change), c.scrolls) << c.name;
    }
}

TEST(LauncherCommandListScrollPlannerTests, TimelineSelectionsScrollAnimatedAfterTheUpdate) {
    const auto timeline = [](std::optional<std::string> active, std::optional<std::string> inlineResult, int index) {
        // Captures by copy, because the returned change runs after the arguments of timeline are
        // gone.
        return [=](LauncherCommandListSnapshot& s) {
            s.activeTrackingTimelineCommandID = active;
            s.inlineResultID = inlineResult;
            s.selectedTrackingTimelineEventIndex = index;
            s.selectedTrackingTimelineEventScrollID = "tracking-timeline-p-" + std::to_string(index);
        };
    };
    const auto animated = [](std::string target, double anchorY) {
        return Scroll{std::move(target), {.x = 0.5, .y = anchorY}, Timing::nextTurnAnimated};
    };
    const std::string top(commandListTopID);
    // An event after the first is centred by its own id. For event 0 the target depends on where
    // the parcel is shown: its row if only the active timeline is set, the list's top if it is
    // also the inline result, and the event itself if there is only an inline result. With neither
    // set the list goes to its top.
    EXPECT_EQ(scrollsAfter(timeline("p", std::nullopt, 2)), std::vector{animated("tracking-timeline-p-2", 0.5)});
    EXPECT_EQ(scrollsAfter(timeline("p", std::nullopt, 0)), std::vector{animated("p", 0)});
    EXPECT_EQ(scrollsAfter(timeline("p", "p", 0)), std::vector{animated(top, 0)});
    EXPECT_EQ(scrollsAfter(timeline(std::nullopt, "p", 0)), std::vector{animated("tracking-timeline-p-0", 0)});
    EXPECT_EQ(scrollsAfter(timeline(std::nullopt, std::nullopt, 0)), std::vector{animated(top, 0)});
}

TEST(LauncherCommandListScrollPlannerTests, StoresRowVisibilitiesOnlyWhenTheyChange) {
    LauncherCommandListScrollPlanner planner;
    const LauncherCommandListScrollPlanner::RowVisibilities reported{{"app:1", {Placement::visible, 48}}};
    // The return value tells whether the stored set changed, so reporting the same rows twice
    // gives true, then false.
    EXPECT_TRUE(planner.setRowVisibilities(reported));
    EXPECT_FALSE(planner.setRowVisibilities(reported));
    EXPECT_EQ(planner.rowVisibilities(), reported);
}

TEST(LauncherCommandListRowInputsTests, SelectionYieldsToTheMediaRowAndParcelsExpandByIdOrNumber) {
    auto snapshot = tenRows();
    const auto first = applicationCommand("1");
    EXPECT_TRUE(isRowSelected(snapshot, first));
    // The selected id is still "app:1", but the media row holds the selection, so no command row
    // may show as selected.
    snapshot.isMediaPlaybackSelected = true;
    EXPECT_FALSE(isRowSelected(snapshot, first));

    const auto parcel = trackingCommand("saved-tracking:1", "1Z999");
    snapshot.expandedTrackingCommandID = "saved-tracking:1";
    EXPECT_TRUE(isExpandedTracking(snapshot, parcel));
    snapshot.expandedTrackingCommandID = "other";
    // The id no longer matches, yet the number alone is enough to expand the parcel. Once both
    // fail it collapses, and a command that is not a parcel does not expand.
    snapshot.expandedTrackingNumber = "1Z999";
    EXPECT_TRUE(isExpandedTracking(snapshot, parcel));
    snapshot.expandedTrackingNumber = std::nullopt;
    EXPECT_FALSE(isExpandedTracking(snapshot, parcel));
    EXPECT_FALSE(isExpandedTracking(snapshot, first));
}

} // namespace
} // namespace kestrovane
