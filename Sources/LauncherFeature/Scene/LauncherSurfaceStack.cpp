/*
 * Computes the sizes of the panel's content and primary surface, and which other slots are
 * present, from the snapshot and a proposed size.
 */
#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"

#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

#include <algorithm>

namespace kestrovane::LauncherSurfaceStackView {

namespace {

constexpr double horizontalPadding = 84;
constexpr double verticalPadding = 28;
constexpr double freeHeight = 18;
constexpr double loadingCapsuleWidth = 137;

} // namespace

// A panel of 690 by 545 leaves 522 by 471.
SceneSize contentSize(SceneSize proposed) {
    return {
        .width = std::max(0.0, proposed.width - 2 * horizontalPadding),
        .height = std::max(0.0, proposed.height - 2 * verticalPadding - freeHeight),
    };
}

SceneSize primarySize(const LauncherSurfaceStackSnapshot& snapshot, SceneSize content) {
    if (snapshot.cameraCommandID) {
        return content;
    }
    const double p = clampedMorphProgress(snapshot.loadingMorphProgress);
    // With a content width of 522, half progress gives 329.5. Clamping stops the width from
    // passing the capsule's when the progress overshoots; the height is taken as given, not
    // morphed here.
    return {
        .width = content.width + (loadingCapsuleWidth - content.width) * p,
        .height = snapshot.searchSurfaceHeight,
    };
}

Slots slots(const LauncherSurfaceStackSnapshot& snapshot) {
    // Takes precedence over the individual flags, which may still be set while the primary surface
    // stands alone.
    if (snapshot.cameraCommandID || snapshot.isSearchLoadingPresentationActive) {
        return {};
    }
    return {
        .showResultsButton = snapshot.showsResultsButton,
        .media = snapshot.hasMediaSuggestion,
        .context = snapshot.showsContextSurface,
        .result = snapshot.showsResultSurface,
    };
}

} // namespace kestrovane::LauncherSurfaceStackView
