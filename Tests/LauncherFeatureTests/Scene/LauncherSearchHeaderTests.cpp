/*
 * Checks the values that drive the search header and the primary surface by calling static view
 * functions and comparing what they return. Two tests take the longer path: a searching snapshot
 * and a scene state go into a presentation projection, and makeSnapshot turns that into the
 * header's own snapshot. The others hand small literal inputs straight to the rules for the
 * loading morph, the result card, the corner radius, the shadow and the loading glow. Each test
 * builds its own input, so their order does not matter.
 */
#include "LauncherFeature/Scene/LauncherPrimarySurface.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSearchHeader.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(LauncherSearchHeaderTests, LoadingMorphAtRestHalfWayAndDone) {
    struct Case {
        double p;
        double opacity, scaleX, scaleY, blur;
        bool clickable, working;
        double workingScale, workingBlur;
    };
    // Progress is held within 0 to 1, so 1.4 expects the same as 1. The normal content's scales
    // and blur change in a straight line: at 0.5 the X scale is 1 - 0.28 * 0.5 = 0.86 and the blur
    // is 7 * 0.5 = 3.5. The working blur follows the working scale as 4 * (1 - scale), for example
    // 4 * (1 - 0.352) = 2.592.
    const std::vector<Case> cases = {
        {0, 1, 1, 1, 0, true, false, 0.001, 3.996},
        {0.001, 1, 0.99972, 0.9999, 0.007, true, false, 0.001, 3.996},
        {0.5, 0.0637233, 0.86, 0.95, 3.5, false, true, 0.352, 2.592},
        {1, 0, 0.72, 0.9, 7, false, true, 1, 0},
        {1.4, 0, 0.72, 0.9, 7, false, true, 1, 0},
    };
    for (const auto& c : cases) {
        const auto morph = LauncherSearchHeaderView::loadingMorph(c.p);
        EXPECT_NEAR(morph.normalOpacity, c.opacity, 1e-6) << c.p;
        EXPECT_NEAR(morph.normalScaleX, c.scaleX, 1e-9) << c.p;
        EXPECT_NEAR(morph.normalScaleY, c.scaleY, 1e-9) << c.p;
        EXPECT_NEAR(morph.normalBlurRadius, c.blur, 1e-9) << c.p;
        // Clicks and working content swap over between 0.001 and 0.5, so a barely started morph
        // must still take clicks.
        EXPECT_EQ(morph.normalTakesClicks, c.clickable) << c.p;
        EXPECT_EQ(morph.showsWorkingContent, c.working) << c.p;
        EXPECT_NEAR(morph.workingScale, c.workingScale, 1e-3) << c.p;
        EXPECT_NEAR(morph.workingBlurRadius, c.workingBlur, 1e-3) << c.p;
    }
}

TEST(LauncherSearchHeaderTests, ResultCardHeightFollowsTheAnswer) {
    using Card = LauncherSearchHeaderNormalContentView::ResultCard;
    // Without an answer the card takes no height and no clicks, and waits at offset -12.
    EXPECT_EQ(LauncherSearchHeaderNormalContentView::resultCard(std::nullopt),
              (Card{.height = 0, .opacity = 0, .offsetY = -12, .takesClicks = false}));
    EXPECT_EQ(LauncherSearchHeaderNormalContentView::resultCard(weatherCommand()),
              (Card{.height = 98, .opacity = 1, .offsetY = 0, .takesClicks = true}));
    EXPECT_EQ(LauncherSearchHeaderNormalContentView::resultCard(calculatorCommand()),
              (Card{.height = 58, .opacity = 1, .offsetY = 0, .takesClicks = true}));
}

TEST(LauncherSearchHeaderTests, ResultCardIsSelectedWithItsCommandUnlessMediaIs) {
    struct Case {
        std::optional<LauncherCommand> command;
        std::optional<std::string> selectedID;
        bool mediaSelected;
        bool selected;
    };
    // The card is selected when the command's id equals the selected id and media is not selected.
    // The second row has matching ids and still expects false, because media wins.
    const std::vector<Case> cases = {
        {calculatorCommand(), "calc:4", false, true},
        {calculatorCommand(), "calc:4", true, false},
        {calculatorCommand(), "app:Other", false, false},
        {std::nullopt, std::nullopt, false, true}, // both absent compare equal
        {std::nullopt, "calc:4", false, false},
    };
    for (const auto& c : cases) {
        const LauncherSearchHeaderSnapshot header{.inlineResultCommand = c.command,
                                                  .selectedCommandID = c.selectedID,
                                                  .isMediaPlaybackSelected = c.mediaSelected};
        EXPECT_EQ(LauncherSearchHeaderNormalContentView::isResultCardSelected(header), c.selected);
    }
}

TEST(LauncherSearchHeaderTests, HeaderSnapshotKeepsTrackingOutOfTheCard) {
    LauncherSceneState state;
    state.setLoadingMorphProgress(0.25);
    // A tracking command is split from other answers: it feeds the hint and the surface's result
    // id but leaves inlineResultCommand empty, so no card opens for it.
    auto snapshot = searching("1Z", {trackingCommand("tracking:1", "1Z")});
    snapshot.search.selectedCommandID = "tracking:1";
    snapshot.search.selectionSource = SelectionSource::keyboard;
    const auto header =
        LauncherSceneSearchHeaderContentView::makeSnapshot(LauncherScenePresentationProjection(snapshot, state));
    EXPECT_EQ(header.loadingMorphProgress, 0.25);
    EXPECT_EQ(header.searchSurfaceResultID, "tracking:1");
    EXPECT_FALSE(header.inlineResultCommand);
    // The assertion ends the test on an empty hint, because the next check dereferences it.
    ASSERT_TRUE(header.hintCommand);
    EXPECT_EQ(header.hintCommand->id(), "tracking:1");
    EXPECT_EQ(header.selectedCommandID, "tracking:1");
    EXPECT_EQ(header.selectionSource, SelectionSource::keyboard);
    EXPECT_EQ(header.placeholder, "Search for apps and commands...");
    EXPECT_TRUE(header.showsSearchInput);
}

TEST(LauncherSearchHeaderTests, PresentedDocumentHidesTheSearchInput) {
    LauncherSceneState state;
    // The calculator command would count as an inline answer by itself, so its absence below comes
    // from the document.
    auto snapshot = searching("2+2", {calculatorCommand()});
    snapshot.presentation.detailDocument = CommandDetailDocument{.id = "doc"};
    snapshot.presentation.canNavigateBack = true;
    const auto header =
        LauncherSceneSearchHeaderContentView::makeSnapshot(LauncherScenePresentationProjection(snapshot, state));
    EXPECT_FALSE(header.showsSearchInput);
    EXPECT_TRUE(header.canNavigateBack);
    EXPECT_FALSE(header.inlineResultCommand); // no inline answer under a document
}

TEST(LauncherSearchHeaderTests, PrimarySurfaceRadiusShadowAndLoadingLine) {
    using Shadow = LauncherPrimarySurfaceView::Shadow;
    const LauncherSearchSurfaceState searchState{.cornerRadius = 35.25, .isLineLoadingActive = true};
    // With the flag false the radius comes from the search state; with it true a fixed 24 replaces
    // it.
    EXPECT_EQ(LauncherPrimarySurfaceView::cornerRadius(searchState, false), 35.25);
    EXPECT_EQ(LauncherPrimarySurfaceView::cornerRadius(searchState, true), 24);

    // Radius and offset shrink as the first argument goes from 0 to 1. With the flag set, the
    // colour changes too.
    EXPECT_EQ(LauncherPrimarySurfaceView::shadow(0, false),
              (Shadow{.color = Shadow::Color::surfaceDeepShadow, .radius = 34, .offsetY = 26}));
    EXPECT_EQ(LauncherPrimarySurfaceView::shadow(1, false),
              (Shadow{.color = Shadow::Color::surfaceDeepShadow, .radius = 18, .offsetY = 10}));
    EXPECT_EQ(LauncherPrimarySurfaceView::shadow(1, true),
              (Shadow{.color = Shadow::Color::surfaceShadow, .radius = 24, .offsetY = 12}));

    EXPECT_TRUE(LauncherPrimarySurfaceView::showsTopLoadingGlow(searchState, false));
    EXPECT_FALSE(LauncherPrimarySurfaceView::showsTopLoadingGlow(searchState, true));
}
