#pragma once

#include "LauncherFeature/Panel/LauncherKeyPress.hpp"

class QKeyEvent;

namespace kestrovane {

// Reads a Qt key press: Ctrl is command, Alt option, Super control. What the key
// types without modifiers comes from the X keyboard mapping where the panel runs
// on X11, else from the key Qt reports.
[[nodiscard]] LauncherKeyPress launcherKeyPress(const QKeyEvent& event);

} // namespace kestrovane
