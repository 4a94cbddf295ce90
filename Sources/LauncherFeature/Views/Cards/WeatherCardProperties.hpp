#pragma once

#include <QVariantMap>

namespace kestrovane {

class LauncherCommand;

// What the weather card draws of a command, as its QML `card` property reads it:
// "placeName", "temperature", "condition", "detailText", "symbolName", "symbolColor",
// "gradientColors" (top, middle, bottom) and "isLoading".
[[nodiscard]] QVariantMap weatherResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
