/*
 * Checks the rules that keep the launcher's measured layout steady: how a newly reported frame
 * replaces the stored one, how frame reports keyed by ID are merged, and how a row is placed
 * against the visible band of the list. The helpers are called statically and hand back their
 * result, so literal frames are enough to drive them.
 */
#include "LauncherFeature/Scene/LauncherLayoutPreferences.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Placement = LauncherCommandListMetrics::RowVisibility::Placement;

TEST(LauncherLayoutPreferencesTests, AZeroSizedFrameNeverOverwritesARealOne) {
    const SceneRect real{.x = 0, .y = 300, .width = 600, .height = 46};
    const SceneRect zero{};
    // The width is real here and only the height is zero: one empty side is enough for a report to
    // be ignored.
    const SceneRect flat{.x = 0, .y = 10, .width = 600, .height = 0};
    EXPECT_EQ(LauncherLayoutPreferences::reduceFrame(LauncherLayoutPreferences::reduceFrame({}, real), zero), real);
    EXPECT_EQ(LauncherLayoutPreferences::reduceFrame(LauncherLayoutPreferences::reduceFrame({}, zero), real), real);
    EXPECT_EQ(LauncherLayoutPreferences::reduceFrame(real, flat), real);
    const SceneRect moved{.x = 0, .y = 310, .width = 600, .height = 46};
    EXPECT_EQ(LauncherLayoutPreferences::reduceFrame(real, moved), moved);
}

TEST(LauncherLayoutPreferencesTests, ReportsMergeByIDAndTheLaterOneWins) {
    const std::map<std::string, SceneRect> first = {{"a", {.height = 1}}, {"b", {.height = 2}}};
    const std::map<std::string, SceneRect> second = {{"b", {.height = 3}}, {"c", {.height = 4}}};
    const auto merged = LauncherLayoutPreferences::mergeByID(first, second);
    EXPECT_EQ(merged,
              (std::map<std::string, SceneRect>{{"a", {.height = 1}}, {"b", {.height = 3}}, {"c", {.height = 4}}}));
}

// The band runs from 100 to 300 and both edges belong to it. The top edge decides first: a row at
// 50 with height 400 ends at 450, past both edges, and still counts as above, while a row at 280
// with height 40 ends at 320 and is below.
TEST(LauncherLayoutPreferencesTests, RowsArePlacedAgainstTheVisibleBand) {
    struct Case {
        const char* name;
        double top;
        double height;
        Placement placement;
    };
    for (const auto& c : std::vector<Case>{
             {"exactly the band", 100, 200, Placement::visible},
             {"inside", 150, 40, Placement::visible},
             {"starts above", 99, 40, Placement::above},
             {"ends below", 280, 40, Placement::below},
             {"taller than the band, top inside", 100, 400, Placement::below},
             {"taller than the band, top above", 50, 400, Placement::above},
         }) {
        const auto visibility =
            LauncherLayoutPreferences::rowVisibility({.x = 0, .y = c.top, .width = 600, .height = c.height}, 100, 300);
        EXPECT_EQ(visibility.placement, c.placement) << c.name;
        EXPECT_EQ(visibility.rowHeight, c.height) << c.name;
    }
}
