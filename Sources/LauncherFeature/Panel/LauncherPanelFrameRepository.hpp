#pragma once

#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {

class UserDefaultsStore;

// Where the user left the launcher panel, kept in the user defaults as a rectangle
// string in bottom-left screen points, so a dragged panel reopens there after a relaunch.
class LauncherPanelFrameRepository {
public:
    static constexpr std::string_view key = "LauncherPanelFrame";

    LauncherPanelFrameRepository(UserDefaultsStore& defaults, ScreenSize preferredSize);

    // None when nothing usable is stored: no string, not a rectangle, or a size more
    // than a point away from the preferred one (a frame from an earlier layout).
    [[nodiscard]] std::optional<ScreenRect> load() const;
    // Frames without a positive width and height are not stored.
    void save(const ScreenRect& frame) const;

private:
    UserDefaultsStore& defaults_;
    ScreenSize preferredSize_;
};

} // namespace kestrovane
