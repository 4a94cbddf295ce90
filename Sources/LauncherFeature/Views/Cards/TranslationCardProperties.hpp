#pragma once

#include <QVariantMap>

namespace kestrovane {

class LauncherCommand;

// What the translation cards draw of a command, as their QML `card` property reads it.

// The paired card: "left" (the source) and "right" (the translation) panes, each with
// "value", "badge", "isLoading" and "isError".
[[nodiscard]] QVariantMap translationResultCardProperties(const LauncherCommand& command);

// The compact card: "caption" ("hola → Spanish"), "value" (the translation) and "actionTitle".
[[nodiscard]] QVariantMap translationCompactResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
