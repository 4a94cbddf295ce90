#pragma once

#include "KestrovaneComposition/Shortcuts/HotCornerMonitor.hpp"

namespace kestrovane {

// The pointer and the screens as Qt reports them, turned to the monitor's
// bottom-left origin at the primary screen. Needs a QGuiApplication.
[[nodiscard]] HotCornerPointerSource qtHotCornerPointerSource();

} // namespace kestrovane
