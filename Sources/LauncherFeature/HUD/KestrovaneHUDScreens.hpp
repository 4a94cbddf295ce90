#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDRect.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

// A screen as the heads-up display places itself on it, in desktop coordinates.
struct KestrovaneHUDScreen {
    KestrovaneHUDRect frame;
    KestrovaneHUDRect visibleFrame; // without panels and docks

    bool operator==(const KestrovaneHUDScreen&) const = default;
};

// The screens the display can use; live, the desktop's screens as Qt lists them.
struct KestrovaneHUDScreens {
    // The screen that shows `point`.
    std::function<std::optional<KestrovaneHUDScreen>(KestrovaneHUDPoint point)> screenAt;
    // The primary screen, else the first screen, else none.
    std::function<std::optional<KestrovaneHUDScreen>()> mainScreen;
};

} // namespace kestrovane
