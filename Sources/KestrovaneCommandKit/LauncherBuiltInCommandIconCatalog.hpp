#pragma once

#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"

namespace kestrovane {

// The icons of the built-in commands that open the launcher's own screens.
struct LauncherBuiltInCommandIconCatalog {
    static const LauncherCommandIcon store;            // "system:store"
    static const LauncherCommandIcon schedule;         // "system:my-schedule"
    static const LauncherCommandIcon clipboardHistory; // "system:clipboard-history"
    static const LauncherCommandIcon camera;           // "system:open-camera"
    static const LauncherCommandIcon confetti;         // "system:confetti"
};

} // namespace kestrovane
