#pragma once

#include "LauncherFeature/Views/Publication/LauncherSurfaceValues.hpp"

namespace kestrovane {

class IconImageProvider;
class LauncherContextSuggestion;
class LauncherScenePresentationProjection;
class LauncherTextMeasurer;

// What the scene's surfaces draw besides the lists, worked out by the scene rules.
// Pure; main thread only.
namespace LauncherScenePublishedViews {

// The panel's size is fixed, so the result surface's share of it is worked out for
// the stack's ideal size. `icons` may be null: the icons then stay empty.
[[nodiscard]] LauncherSceneViewValues make(const LauncherScenePresentationProjection& projection,
                                           const LauncherTextMeasurer& measurer, IconImageProvider* icons,
                                           const LauncherContextSuggestion& schedule);

} // namespace LauncherScenePublishedViews
} // namespace kestrovane
