#pragma once

#include <QVariantMap>

namespace kestrovane {

class IconImageProvider;
class LauncherContextSuggestion;
class LauncherScenePresentationProjection;
class LauncherTextMeasurer;

// What the scene's surfaces draw besides the lists, as read-only maps worked out by
// the scene rules: "stack" (which slots are present and their animation keys),
// "header" (the query row, its hint and the inline answer's card), "showResults"
// (the folded results' icons), "context" (the context card), "media" (the now-playing
// card), "result" (the result surface and its document) and "footer" (the system menu, the actions capsule and
// the palette). Pure; main thread only.
namespace LauncherScenePublishedViews {

// The panel's size is fixed, so the result surface's share of it is worked out for
// the stack's ideal size. `icons` may be null: the icons then stay empty.
[[nodiscard]] QVariantMap make(const LauncherScenePresentationProjection& projection,
                               const LauncherTextMeasurer& measurer, IconImageProvider* icons,
                               const LauncherContextSuggestion& schedule);

} // namespace LauncherScenePublishedViews
} // namespace kestrovane
