#pragma once

#include "LauncherFeature/Views/Publication/LauncherSurfaceValues.hpp"

namespace kestrovane {

class IconImageProvider;
class LauncherContextSuggestion;
class LauncherScenePresentationProjection;
class LauncherTextMeasurer;

// Maps the presentation to what each of the scene's surfaces draws besides the lists,
// by the scene's layout rules. Pure; main thread only.
namespace LauncherSurfaceValueMapper {

// The panel's size is fixed, so the result surface's share of it is worked out for
// the stack's ideal size. `icons` may be null: the icons then stay empty.
[[nodiscard]] LauncherSurfaceValues make(const LauncherScenePresentationProjection& projection,
                                         const LauncherTextMeasurer& measurer, IconImageProvider* icons,
                                         const LauncherContextSuggestion& schedule);

} // namespace LauncherSurfaceValueMapper
} // namespace kestrovane
