/*
 * Checks the snapshots from which the launcher's surfaces are laid out: the stack, the button that
 * reveals further results, the result surface and the height of its footer. The tests fill a scene
 * snapshot and a LauncherSceneState, join them in a projection and compare what the make functions
 * of LauncherSceneSurfaceContentView return. The footer height is the exception, since it is
 * computed from a finished result surface snapshot.
 */
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceContent.hpp"

#include "LauncherFeatureTests/Search/SearchTestCommands.hpp"
#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using kestrovane::searchtests::ids;

// The button needs three things at once: an answer shown outside the list, at least one result
// besides it, and results that are still collapsed.
TEST(LauncherSceneSurfaceContentTests, ShowResultsButtonNeedsACollapsedAnswerWithFurtherResults) {
    struct Case {
        const char* name;
        std::vector<LauncherCommand> commands;
        std::string query;
        bool expanded;
        bool shown;
        // Ids of the commands the button would preview. They are filled in even where the button
        // is hidden, as in the rows "expanded" and "no answer".
        std::vector<std::string> previews;
    };
    const std::vector<Case> cases = {
        {"answer with further results",
         {calculatorCommand(), applicationCommand("Calc")},
         "2+2",
         false,
         true,
         {"app:Calc"}},
        {"answer alone", {calculatorCommand()}, "2+2", false, false, {}},
        {"expanded", {calculatorCommand(), applicationCommand("Calc")}, "2+2", true, false, {"app:Calc"}},
        {"no answer", {applicationCommand("Calc")}, "cal", false, false, {"app:Calc"}},
        {"tracking answer stays in the list",
         {trackingCommand("tracking:1", "1Z"), applicationCommand("Track")},
         "1Z",
         false,
         false,
         {"tracking:1", "app:Track"}},
    };
    for (const auto& c : cases) {
        LauncherSceneState state;
        state.setIsInlineResultsExpanded(c.expanded);
        const auto snapshot = searching(c.query, c.commands);
        const LauncherScenePresentationProjection projection(snapshot, state);
        EXPECT_EQ(LauncherSceneSurfaceContentView::makeStackSnapshot(projection).showsResultsButton, c.shown) << c.name;
        // The preview list drops a calculator answer but keeps a tracking answer, following the
        // same split as the list's sections.
        const auto button = LauncherSceneSurfaceContentView::makeShowResultsButtonSnapshot(projection);
        EXPECT_EQ(ids(button.previewCommands), c.previews) << c.name;
        EXPECT_EQ(button.isInlineResultsExpanded, c.expanded) << c.name;
    }
}

// Covers the values the stack takes from both sources: the morph progress from the state, the rest
// from the scene snapshot.
TEST(LauncherSceneSurfaceContentTests, StackSnapshotCarriesTheSurfaceKeys) {
    LauncherSceneState state;
    state.setLoadingMorphProgress(0.5);
    auto snapshot = searching("weather", {weatherCommand()});
    snapshot.scope.isActive = true;
    snapshot.presentation.canNavigateBack = true;
    snapshot.camera.command = applicationCommand("Camera");
    const auto stack =
        LauncherSceneSurfaceContentView::makeStackSnapshot(LauncherScenePresentationProjection(snapshot, state));
    // Expected for a weather answer halfway through the loading morph. Both 125.5 and 0.5 are
    // exact in binary, so plain equality works.
    EXPECT_EQ(stack.searchSurfaceHeight, 125.5);
    EXPECT_EQ(stack.loadingMorphProgress, 0.5);
    EXPECT_EQ(stack.searchSurfaceResultID, "weather:now");
    EXPECT_EQ(stack.resultsListTransitionID, "scope:commands");
    EXPECT_EQ(stack.cameraCommandID, "app:Camera");
    EXPECT_TRUE(stack.isSearchLoadingPresentationActive);
    EXPECT_TRUE(stack.isCommandScopeActive);
    EXPECT_TRUE(stack.canNavigateBack);
    EXPECT_FALSE(stack.showsResultSurface); // a collapsed weather answer

    // Only the scope is reset, so the transition id must change from "scope:commands" to "root"
    // because of it alone.
    snapshot.scope = {};
    const auto root =
        LauncherSceneSurfaceContentView::makeStackSnapshot(LauncherScenePresentationProjection(snapshot, state));
    EXPECT_EQ(root.resultsListTransitionID, "root");
}

// The footer gets what remains of the content height below the surfaces above it.
TEST(LauncherSceneSurfaceContentTests, FooterHeightLeavesTheSurfacesAboveAndIsNeverNegative) {
    struct Case {
        double contentHeight;
        double searchHeight;
        bool media;
        bool context;
        double footer;
    };
    // Without extra surfaces 471 - 88 leaves 383, and a further 10 goes, giving 373. Media takes
    // 76 more (297), context 74 (299), and both together 150 (223). In the last row 60 - 88 is
    // already negative, so the result stops at 0.
    const std::vector<Case> cases = {
        {471, 88, false, false, 373}, {471, 88, true, false, 297}, {471, 88, false, true, 299},
        {471, 88, true, true, 223},   {60, 88, false, false, 0},
    };
    for (const auto& c : cases) {
        const LauncherResultSurfaceSnapshot surface{.panelSize = {522, c.contentHeight},
                                                    .searchSurfaceHeight = c.searchHeight,
                                                    .showsMediaSurface = c.media,
                                                    .showsContextSurface = c.context};
        EXPECT_EQ(LauncherSceneSurfaceContentView::footerHeight(surface), c.footer) << c.contentHeight;
    }
}

// Either menu alone is enough to bring up the overlay that dismisses it; with neither open there
// is none.
TEST(LauncherSceneSurfaceContentTests, ResultSurfaceDismissesMenusWhileOneIsOpen) {
    LauncherSceneState state;
    state.setIsInlineResultsExpanded(true);
    for (const auto& [palette, systemMenu, overlay] :
         std::vector<std::tuple<bool, bool, bool>>{{false, false, false}, {true, false, true}, {false, true, true}}) {
        auto snapshot = searching("", {});
        snapshot.menus.isActionPaletteVisible = palette;
        snapshot.menus.isSystemMenuVisible = systemMenu;
        // The panel size is an argument, not part of the projection, and must come back unchanged.
        const auto surface = LauncherSceneSurfaceContentView::makeResultSurfaceSnapshot(
            LauncherScenePresentationProjection(snapshot, state), {522, 471});
        EXPECT_EQ(surface.showsDismissOverlay, overlay);
        EXPECT_EQ(surface.panelSize, (SceneSize{522, 471}));
        // Height of the search surface for an empty query, the same 88 that the footer rows above
        // start from.
        EXPECT_EQ(surface.searchSurfaceHeight, 88);
        EXPECT_TRUE(surface.isInlineResultsExpanded);
    }
}
