#pragma once

namespace kestrovane {

struct LauncherSearchSurfaceState;

// The glass container of the search header, or of the camera preview in its place.
namespace LauncherPrimarySurfaceView {

struct Shadow {
    enum class Color {
        surfaceShadow,     // black 0.22
        surfaceDeepShadow, // black 0.36
    };

    Color color = Color::surfaceDeepShadow;
    double radius = 0;
    double offsetY = 0;

    bool operator==(const Shadow&) const = default;
};

// The camera's fixed 24, else the search surface's own radius.
[[nodiscard]] double cornerRadius(const LauncherSearchSurfaceState& searchState, bool isCameraPresented);
// The search surface's shadow tightens as it morphs into the loading capsule.
[[nodiscard]] Shadow shadow(double loadingMorphProgress, bool isCameraPresented);
// The camera preview never shows the loading line.
[[nodiscard]] bool showsTopLoadingGlow(const LauncherSearchSurfaceState& searchState, bool isCameraPresented);

} // namespace LauncherPrimarySurfaceView

} // namespace kestrovane
