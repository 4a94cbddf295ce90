#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

// A screen as the heads-up display places itself on it. The display's geometry is in
// desktop coordinates: points, origin at the top left, y downwards, as Qt lays out
// screens.
struct KestrovaneHUDScreen {
    ScreenRect frame;
    ScreenRect visibleFrame; // without panels and docks

    bool operator==(const KestrovaneHUDScreen&) const = default;
};

// The screens the display can use; live, the desktop's screens as Qt lists them.
struct KestrovaneHUDScreens {
    // The screen that shows `point`.
    std::function<std::optional<KestrovaneHUDScreen>(ScreenPoint point)> screenAt;
    // The primary screen, else the first screen, else none.
    std::function<std::optional<KestrovaneHUDScreen>()> mainScreen;
};

} // namespace kestrovane
