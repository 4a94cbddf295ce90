/*
 * Checks the layout arithmetic of the launcher's surface stack. The proposed size is reduced by
 * paddings to a content size, the primary surface is sized within that content area, and the slots
 * rule decides which other surfaces appear beside it. A camera command or active search loading
 * overrides the individual slot flags.
 */
#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(LauncherSurfaceStackTests, ContentSizeLeavesThePaddingsAndIsNeverNegative) {
    struct Case {
        SceneSize proposed;
        SceneSize content;
    };
    // The paddings take 168 from the width and 74 from the height: 690 - 168 = 522 and 545 - 74 =
    // 471. Each side stops at 0, so 100 by 50 gives no negative size.
    const std::vector<Case> cases = {
        {{690, 545}, {522, 471}},
        {{578, 545}, {410, 471}},
        {{778, 545}, {610, 471}},
        {{100, 50}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSurfaceStackView::contentSize(c.proposed), c.content) << c.proposed.width;
    }
}

TEST(LauncherSurfaceStackTests, PrimaryWidthNarrowsToTheLoadingCapsule) {
    struct Case {
        double p;
        bool camera;
        SceneSize primary;
    };
    // The width runs from the full 600 down to 137, so 0.5 gives 600 - 463 * 0.5 = 368.5. Progress
    // outside 0 to 1 is clamped, and the height stays at searchSurfaceHeight. A camera ignores
    // both the morph and that height.
    const std::vector<Case> cases = {
        {0, false, {600, 88}},   {0.5, false, {368.5, 88}}, {1, false, {137, 88}}, {-0.4, false, {600, 88}},
        {1.7, false, {137, 88}}, {0.5, true, {600, 471}}, // the camera takes the whole content area
    };
    for (const auto& c : cases) {
        LauncherSurfaceStackSnapshot snapshot{.searchSurfaceHeight = 88, .loadingMorphProgress = c.p};
        if (c.camera) {
            snapshot.cameraCommandID = "camera:preview";
        }
        EXPECT_EQ(LauncherSurfaceStackView::primarySize(snapshot, {600, 471}), c.primary) << c.p;
    }
}

TEST(LauncherSurfaceStackTests, CameraAndLoadingLeaveOnlyThePrimarySlot) {
    const LauncherSurfaceStackSnapshot everything{
        .hasMediaSuggestion = true,
        .showsResultsButton = true,
        .showsContextSurface = true,
        .showsResultSurface = true,
    };
    EXPECT_EQ(
        LauncherSurfaceStackView::slots(everything),
        (LauncherSurfaceStackView::Slots{.showResultsButton = true, .media = true, .context = true, .result = true}));

    auto camera = everything;
    camera.cameraCommandID = "camera:preview";
    EXPECT_EQ(LauncherSurfaceStackView::slots(camera), LauncherSurfaceStackView::Slots{});

    auto loading = everything;
    // This flag alone clears the slots; the morph progress is not set here.
    loading.isSearchLoadingPresentationActive = true;
    EXPECT_EQ(LauncherSurfaceStackView::slots(loading), LauncherSurfaceStackView::Slots{});

    auto resultOnly = LauncherSurfaceStackSnapshot{.showsResultSurface = true};
    EXPECT_EQ(LauncherSurfaceStackView::slots(resultOnly), LauncherSurfaceStackView::Slots{.result = true});
}
