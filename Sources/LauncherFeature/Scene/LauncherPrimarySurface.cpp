/*
 * Chooses the corner radius, shadow and loading glow of the primary surface. The camera preview
 * takes precedence in each choice, so the search state and the morph progress count only without
 * it.
 */
#include "LauncherFeature/Scene/LauncherPrimarySurface.hpp"

#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

namespace kestrovane::LauncherPrimarySurfaceView {

double cornerRadius(const LauncherSearchSurfaceState& searchState, bool isCameraPresented) {
    return isCameraPresented ? 24 : searchState.cornerRadius;
}

Shadow shadow(double loadingMorphProgress, bool isCameraPresented) {
    if (isCameraPresented) {
        return {.color = Shadow::Color::surfaceShadow, .radius = 24, .offsetY = 12};
    }
    const double p = clampedMorphProgress(loadingMorphProgress);
    // Halfway through the morph the radius is 26 and the offset 18; at its end they are 18 and 10.
    return {.color = Shadow::Color::surfaceDeepShadow, .radius = 34 - 16 * p, .offsetY = 26 - 16 * p};
}

bool showsTopLoadingGlow(const LauncherSearchSurfaceState& searchState, bool isCameraPresented) {
    return searchState.isLineLoadingActive && !isCameraPresented;
}

} // namespace kestrovane::LauncherPrimarySurfaceView
