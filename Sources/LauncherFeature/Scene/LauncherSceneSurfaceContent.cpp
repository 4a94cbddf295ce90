/*
 * Builds the inputs of the surface stack, the show-results button and the result surface from one
 * projection, and works out the height left for results. makeResultSurfaceSnapshot fills in the
 * search height and suggestion flags that footerHeight later subtracts from the panel, so both
 * have to agree on what sits above the results.
 */
#include "LauncherFeature/Scene/LauncherSceneSurfaceContent.hpp"

#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

#include <algorithm>

namespace kestrovane::LauncherSceneSurfaceContentView {

namespace {

constexpr double stackSpacing = 10;
// The gap is part of each slot, so a hidden suggestion gives back its spacing too: 66 + 10 = 76
// here and 64 + 10 = 74 for the context slot.
constexpr double mediaSlotHeight = 66 + stackSpacing;
constexpr double contextSlotHeight = 64 + stackSpacing;

} // namespace

LauncherSurfaceStackSnapshot makeStackSnapshot(const LauncherScenePresentationProjection& projection) {
    const auto& snapshot = projection.snapshot();
    const auto& state = projection.state();
    // Read once because the projection computes it anew on every call and several fields below
    // come from it.
    const auto searchState = projection.searchSurfaceState();
    const auto inlineResult = projection.inlineResult();
    const auto surfaceResult = projection.searchSurfaceResult();
    // isInlineResultsExpanded carries only the user's own choice, while the button is decided by
    // showsInlineResults, which also counts an open palette or menu. The two can therefore differ
    // while a menu is open.
    return {
        .searchSurfaceHeight = searchState.height,
        .loadingMorphProgress = state.loadingMorphProgress(),
        .searchSurfaceResultID = surfaceResult ? std::optional(surfaceResult->id()) : std::nullopt,
        .contextSurfaceID = projection.contextSurfaceID(),
        .resultsListTransitionID = projection.resultsListTransitionID(),
        .cameraCommandID = snapshot.camera.command ? std::optional(snapshot.camera.command->id()) : std::nullopt,
        .showsScheduleOverview = projection.showsScheduleOverview(),
        .isSearchLoadingRequested = searchState.isLoadingRequested,
        .isSearchLoadingPresentationActive = searchState.isLoadingPresentationActive,
        .isInlineResultsExpanded = state.isInlineResultsExpanded(),
        .hasMediaSuggestion = projection.mediaSuggestion().has_value(),
        .showsResultsButton = LauncherShowResultsButton::isShown(
            inlineResult, projection.showsInlineResults(),
            LauncherShowResultsButton::hasAdditionalResults(projection.listSections())),
        .showsContextSurface = projection.showsContextSurface(),
        .showsResultSurface = searchState.shouldShowResultSurface,
        .isCommandScopeActive = snapshot.scope.isActive,
        .canNavigateBack = snapshot.presentation.canNavigateBack,
    };
}

LauncherShowResultsButton::Snapshot
makeShowResultsButtonSnapshot(const LauncherScenePresentationProjection& projection) {
    // Uses listSections, not drawnListSections, which can hold the answer's own card while a menu
    // is open.
    return {
        .previewCommands = LauncherShowResultsButton::previewCommands(projection.listSections()),
        .isInlineResultsExpanded = projection.state().isInlineResultsExpanded(),
    };
}

LauncherResultSurfaceSnapshot makeResultSurfaceSnapshot(const LauncherScenePresentationProjection& projection,
                                                        SceneSize contentSize) {
    const auto& menus = projection.snapshot().menus;
    return {
        .panelSize = contentSize,
        .searchSurfaceHeight = projection.searchSurfaceState().height,
        .showsMediaSurface = projection.mediaSuggestion().has_value(),
        .showsContextSurface = projection.showsContextSurface(),
        .showsDismissOverlay = menus.isActionPaletteVisible || menus.isSystemMenuVisible,
        .isInlineResultsExpanded = projection.state().isInlineResultsExpanded(),
    };
}

// Example: a panel 600 high with a search surface of 64 and only the media suggestion shown has 64
// + 10 + 76 = 150 covered, which leaves 450.
double footerHeight(const LauncherResultSurfaceSnapshot& surface) {
    const double covered = surface.searchSurfaceHeight + stackSpacing +
                           (surface.showsMediaSurface ? mediaSlotHeight : 0) +
                           (surface.showsContextSurface ? contextSlotHeight : 0);
    // A panel shorter than what covers it would give a negative height, so the result stops at 0.
    return std::max(0.0, surface.panelSize.height - covered);
}

} // namespace kestrovane::LauncherSceneSurfaceContentView
