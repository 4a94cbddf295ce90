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

    LauncherPanelFrameRepository(UserDefaultsStore& defaults, PanelSize preferredSize);

    // None when nothing usable is stored: no string, not a rectangle, or a size more
    // than a point away from the preferred one (a frame from an earlier layout).
    [[nodiscard]] std::optional<PanelRect> load() const;
    // Frames without a positive width and height are not stored.
    void save(const PanelRect& frame) const;

private:
    UserDefaultsStore& defaults_;
    PanelSize preferredSize_;
};

} // namespace kestrovane
