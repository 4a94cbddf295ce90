/*
 * Gathers the search header's input from the presentation projection into one value, then derives
 * from such values how the header looks. makeSnapshot does the reading; the loading cross-fade,
 * the card's geometry and its selected look are worked out from their arguments alone and keep no
 * state. The morph progress is carried unclamped in the snapshot, so loadingMorph limits it
 * itself.
 */
#include "LauncherFeature/Scene/LauncherSearchHeader.hpp"

#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

#include <algorithm>

namespace kestrovane {

namespace {

// Flat at both ends and 0.5 at the middle. The argument must already be within 0 to 1, because the
// cubic turns back outside it: 2 would give -4.
double smoothstep(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

LauncherSearchHeaderSnapshot
LauncherSceneSearchHeaderContentView::makeSnapshot(const LauncherScenePresentationProjection& projection) {
    const auto& snapshot = projection.snapshot();
    const auto& search = snapshot.search;
    const auto& presentation = snapshot.presentation;
    const auto inlineResult = projection.inlineResult();
    // The animation key takes this result's id even when it is a tracking command, while the
    // card's command is filtered and stays empty then. The hint gets the other, unfiltered result;
    // showsHint drops tracking there.
    const auto surfaceResult = projection.searchSurfaceResult();
    return {
        .loadingMorphProgress = projection.state().loadingMorphProgress(),
        .searchSurfaceResultID = surfaceResult ? std::optional(surfaceResult->id()) : std::nullopt,
        .inlineResultCommand = LauncherSearchSurfaceState::inlineResultCommand(surfaceResult),
        .hintCommand = inlineResult,
        .selectedCommandID = search.selectedCommandID,
        .inlineArguments = search.selectedInlineArguments,
        .inlineArgumentValues = search.inlineArgumentValues,
        .selectionSource = search.selectionSource,
        .placeholder = projection.placeholder(),
        .isMediaPlaybackSelected = snapshot.media.isSelected,
        .showsSearchInput = !presentation.authDocument && !presentation.formDocument && !presentation.detailDocument,
        .canNavigateBack = presentation.canNavigateBack,
        .showsScheduleOverview = projection.showsScheduleOverview(),
    };
}

LauncherSearchHeaderView::LoadingMorph LauncherSearchHeaderView::loadingMorph(double loadingMorphProgress) {
    const double p = loadingMorphProgress;
    const double clamped = clampedMorphProgress(p);
    // At p 0.57 the ramp is at 0.35 / 0.7 = 0.5, so the scale is 0.5 and the working blur 2. The
    // floor keeps the scale above zero before the ramp starts.
    const double workingScale = std::max(smoothstep(clampedMorphProgress((p - 0.22) / (0.92 - 0.22))), 0.001);
    // Opacity follows its own eased ramp, while scale and blur run linearly over the whole morph:
    // at p 0.32 the opacity is 0.5, and at p 1 the scales end at 0.72 and 0.9 with a blur of 7.
    return {
        .normalOpacity = 1 - smoothstep(clampedMorphProgress((p - 0.06) / 0.52)),
        .normalScaleX = 1 - 0.28 * clamped,
        .normalScaleY = 1 - 0.1 * clamped,
        .normalBlurRadius = 7 * clamped,
        .normalTakesClicks = p<0.5, .showsWorkingContent = p> 0.001,
        .workingScale = workingScale,
        .workingBlurRadius = 4 * (1 - std::min(1.0, workingScale)),
    };
}

LauncherSearchHeaderNormalContentView::ResultCard
LauncherSearchHeaderNormalContentView::resultCard(const std::optional<LauncherCommand>& inlineResultCommand) {
    if (!inlineResultCommand) {
        return {.height = 0, .opacity = 0, .offsetY = -12, .takesClicks = false};
    }
    const bool isWeather = inlineResultCommand->identity().category == CommandCategory::weather;
    return {.height = isWeather ? 98.0 : 58.0, .opacity = 1, .offsetY = 0, .takesClicks = true};
}

bool LauncherSearchHeaderNormalContentView::isResultCardSelected(const LauncherSearchHeaderSnapshot& snapshot) {
    const auto& command = snapshot.inlineResultCommand;
    // Lifting the id into an optional lets one comparison cover a missing card too. For a tracking
    // answer makeSnapshot leaves the card empty, so a selected id compares unequal and the result
    // is false.
    const auto commandID = command ? std::optional(command->id()) : std::nullopt;
    return !snapshot.isMediaPlaybackSelected && commandID == snapshot.selectedCommandID;
}

} // namespace kestrovane
