#pragma once

#include "KestrovaneShared/LauncherTextMeasurer.hpp"
#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include <QSizeF>
#include <QVariantMap>

namespace kestrovane {

class IconImageProvider;
class LauncherCommand;
struct LauncherActionPaletteSnapshot;

// What the menu views draw, as their QML properties read it.

// ActionPaletteView's `palette`: "contextTitle", "query", "width", "listHeight",
// "selectedActionID" and "rows" ("id", "title", "systemImage", "image", "imageTint" (the
// colour filling a templated image, absent for an image in its own colours),
// "shortcutCaps", "isActive", "showsDivider"), for a card fitting in `maxAvailableSize`.
[[nodiscard]] QVariantMap actionPaletteProperties(const LauncherActionPaletteSnapshot& snapshot,
                                                  const QSizeF& maxAvailableSize, const LauncherTextMeasurer& measurer);

// MorphingSystemMenu's `menu`: "isVisible", "label", "feedbackPhase", "feedbackTitle",
// "contextTitle", "contextIcon" (footerContextIconProperties), "contextDetails",
// "glassTint" (only with a tint), "statusMessage", "rows" ("id", "title", "systemImage",
// "shortcutCaps") and "selectedActionID". Without `icons` the context icon draws its symbol.
[[nodiscard]] QVariantMap systemMenuProperties(const MorphingSystemMenu::Snapshot& snapshot,
                                               IconImageProvider* icons = nullptr);

// FooterContextIcon's `icon`: "systemImage", "symbolColor", "symbolShadow", "tile",
// "isTinted", "imageStyle" and "image" (the command's icon; empty without `icons`).
[[nodiscard]] QVariantMap footerContextIconProperties(const LauncherCommand& command, IconImageProvider* icons);

// ContextSuggestionCard's `card`: "symbol", "title", "headlineDetail", "subtitle", "accent".
[[nodiscard]] QVariantMap contextSuggestionCardProperties(const ContextSuggestionCard::Face& face);

} // namespace kestrovane
