/*
 * Checks the navigation path as a plain value: a list of destinations running from bottom to top
 * that is queried and edited without a running launcher. The top and current destination come from
 * the last entry, while the tracking query also finds an entry beneath it. Each test builds its
 * own state and compares whole values, so a leftover entry or a changed order shows up as
 * inequality.
 */
#include "LauncherFeature/Navigation/LauncherPresentationState.hpp"

#include "NavigationTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

const auto trackingA = makeNavigationCommand("tracking:a", CommandAction::Noop{"a"}, CommandCategory::tracking);
const auto trackingB = makeNavigationCommand("tracking:b", CommandAction::Noop{"b"}, CommandCategory::tracking);
const auto camera = makeNavigationCommand("camera", CommandAction::OpenCamera{});

} // namespace

TEST(LauncherPresentationStateTests, QueriesOnAnEmptyPathYieldNothing) {
    const LauncherPresentationState state;
    EXPECT_EQ(state.topDestination(), std::nullopt);
    EXPECT_EQ(state.currentDestination(), std::nullopt);
    EXPECT_EQ(state.detailDocument(), std::nullopt);
    EXPECT_EQ(state.formDocument(), std::nullopt);
    EXPECT_EQ(state.authDocument(), std::nullopt);
    EXPECT_EQ(state.cameraCommand(), std::nullopt);
    EXPECT_EQ(state.openedTrackingCommand(), std::nullopt);
}

TEST(LauncherPresentationStateTests, TopQueriesReadTheTopWhileTrackingIsFoundAnywhere) {
    const LauncherPresentationState state{{TrackingDestination{trackingA}, DetailDestination{makeDetail("D")}}};
    EXPECT_EQ(state.topDestination(), LauncherPresentationState::Destination(DetailDestination{makeDetail("D")}));
    EXPECT_EQ(state.currentDestination(), LauncherDestination(DetailDestination{makeDetail("D")}));
    EXPECT_EQ(state.detailDocument(), makeDetail("D"));
    // Tracking sits at index 0 beneath the detail and is still found, unlike the queries that
    // depend on the top.
    EXPECT_EQ(state.openedTrackingCommand(), trackingA);
    EXPECT_EQ(state.cameraCommand(), std::nullopt);
    EXPECT_EQ(state.formDocument(), std::nullopt);

    const LauncherPresentationState stacked{{TrackingDestination{trackingA}, TrackingDestination{trackingB}}};
    // With two tracking entries the one nearest the top wins: B at index 1, not A at index 0.
    EXPECT_EQ(stacked.openedTrackingCommand(), trackingB);
}

TEST(LauncherPresentationStateTests, InsertTrackingGoesBeneathWhatIsShown) {
    LauncherPresentationState state{{TrackingDestination{trackingA}, FormDestination{makeForm("F")}}};
    state.insertTracking(trackingB);
    // Inserting also drops the tracking entry that was there, so [A, form] becomes [B, form] and
    // not [A, B, form]. The form stays on top, so what the user sees does not change.
    EXPECT_EQ(state, (LauncherPresentationState{{TrackingDestination{trackingB}, FormDestination{makeForm("F")}}}));

    LauncherPresentationState empty;
    empty.insertTracking(trackingB);
    EXPECT_EQ(empty, (LauncherPresentationState{{TrackingDestination{trackingB}}}));
}

TEST(LauncherPresentationStateTests, RemovalsKeepTheOrderOfTheRest) {
    LauncherPresentationState state{
        {TrackingDestination{trackingA}, DetailDestination{makeDetail("D")}, CameraDestination{camera}}};
    // The copy lets both removals start from the same three entries.
    auto onlyTracking = state;
    onlyTracking.keepOnlyTrackingDestinations();
    EXPECT_EQ(onlyTracking, (LauncherPresentationState{{TrackingDestination{trackingA}}}));

    state.removeDetailDestinations();
    EXPECT_EQ(state, (LauncherPresentationState{{TrackingDestination{trackingA}, CameraDestination{camera}}}));

    LauncherPresentationState withoutTracking{{DetailDestination{makeDetail("D")}}};
    withoutTracking.keepOnlyTrackingDestinations();
    EXPECT_TRUE(withoutTracking.path.empty());
}

TEST(LauncherPresentationStateTests, CommandScopeTitlesCompareByPresence) {
    const LauncherDestination absent = CommandScopeDestination{std::nullopt};
    const LauncherDestination empty = CommandScopeDestination{""};
    EXPECT_NE(absent, empty);
    // Unequal values may share a hash in general, so this asks for more than the standard does:
    // the hash has to take in whether a title is present, not just its text.
    EXPECT_NE(std::hash<LauncherDestination>{}(absent), std::hash<LauncherDestination>{}(empty));
    // The kind of destination counts too, even when both carry empty text.
    EXPECT_NE(empty, LauncherDestination(DetailDestination{makeDetail("")}));
    EXPECT_EQ(absent, LauncherDestination(CommandScopeDestination{std::nullopt}));
}
