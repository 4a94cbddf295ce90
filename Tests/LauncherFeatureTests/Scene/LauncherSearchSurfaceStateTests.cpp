/*
 * Tests the static rules of the search surface: its corner radius during the loading morph, which
 * queries count as debug phrases, how an answer is classed as inline or tracking, and when the
 * result surface shows. The classing matters to the last rule, since a tracking answer never hides
 * the results in these cases while another answer can.
 */
#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(LauncherSearchSurfaceStateTests, CornerRadiusShrinksFollowsHalfACardAndEndsAsACapsule) {
    struct Case {
        bool hasCard;
        double height;
        double p;
        double radius;
    };
    // Without a card the radius falls in a straight line, 44 - 17.5 * p, so 0.985 gives 26.7625;
    // by 0.99 it jumps to 999, the capsule. With a card at 0.8 the line would give 30 and half the
    // height of 73.2 is 36.6, yet 28.52 is expected, so the card case has a tighter limit of its
    // own. A progress of -1 counts as 0.
    for (const auto& c : std::vector<Case>{
             {false, 88, 0, 44},
             {false, 70.5, 0.5, 35.25},
             {false, 53.5, 0.985, 26.7625},
             {false, 53, 0.99, 999},
             {true, 154 - 101 * 0.8, 0.8, 28.52},
             {true, 103.5, 0.5, 35.25},
             {true, 88, 0, 44},
             {true, 154, -1, 44},
         }) {
        EXPECT_NEAR(LauncherSearchSurfaceState::cornerRadiusFor(c.hasCard, c.height, c.p), c.radius, 1e-9)
            << c.hasCard << " " << c.height << " " << c.p;
    }
}

TEST(LauncherSearchSurfaceStateTests, OnlyTheTwoPhrasesAreDebugQueries) {
    struct Case {
        const char* query;
        bool isDebug;
    };
    // Case and outer whitespace are ignored, but the rest must match exactly, inner spacing
    // included.
    for (const auto& c : std::vector<Case>{{"  Sheen REHEARSAL\n", true},
                                           {"sheen spinner", true},
                                           {"sheen rehearsals", false},
                                           {"sheen  spinner", false},
                                           {"", false}}) {
        EXPECT_EQ(LauncherSearchSurfaceState::isDebugQuery(c.query), c.isDebug) << c.query;
    }
}

TEST(LauncherSearchSurfaceStateTests, FiltersSplitResultsAndTheResultSurfaceHidesOnlyUnderACollapsedAnswer) {
    const auto tracking = trackingCommand("tracking:1", "1Z");
    const auto weather = weatherCommand();
    EXPECT_FALSE(LauncherSearchSurfaceState::inlineResultCommand(std::nullopt));
    EXPECT_FALSE(LauncherSearchSurfaceState::trackingResultCommand(std::nullopt));
    EXPECT_FALSE(LauncherSearchSurfaceState::inlineResultCommand(tracking));
    EXPECT_EQ(LauncherSearchSurfaceState::trackingResultCommand(tracking), tracking);
    EXPECT_EQ(LauncherSearchSurfaceState::inlineResultCommand(weather), weather);
    EXPECT_FALSE(LauncherSearchSurfaceState::trackingResultCommand(weather));

    EXPECT_TRUE(LauncherSearchSurfaceState::showsResultSurface(false, std::nullopt, false));
    // Only a non-tracking answer with both flags false hides the surface; either flag alone brings
    // it back.
    EXPECT_FALSE(LauncherSearchSurfaceState::showsResultSurface(false, weather, false));
    EXPECT_TRUE(LauncherSearchSurfaceState::showsResultSurface(false, weather, true));
    EXPECT_TRUE(LauncherSearchSurfaceState::showsResultSurface(true, weather, false));
    EXPECT_TRUE(LauncherSearchSurfaceState::showsResultSurface(false, tracking, false));
}
