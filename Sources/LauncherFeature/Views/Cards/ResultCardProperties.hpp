#pragma once

#include <QVariantMap>

namespace kestrovane {

class LauncherCommand;

// What the answer cards draw of a command, as their QML `card` property reads it:
// "caption", "value", "leadingSystemImage", "actionTitle", and "swatchColor" for a colour.

// A colour answer or a clipboard entry holding a colour.
[[nodiscard]] QVariantMap colorResultCardProperties(const LauncherCommand& command);

// A calculation, date or time answer.
[[nodiscard]] QVariantMap calculatorResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
