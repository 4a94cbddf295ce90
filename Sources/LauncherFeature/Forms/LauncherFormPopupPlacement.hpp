#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

namespace kestrovane {

// Where a form control's list of options opens: under its field, or above it when
// the list fits only there, and always whole inside the room the form shows.
namespace LauncherFormPopupPlacement {

// The popup's frame for a field at `field` in a room `room` (both in the same
// coordinates), `gap` away from the field, for a list `listHeight` high with every
// option shown. Under the field when the list fits there, else above it when it fits
// there, else on the side with more room, cut to that room (the list then scrolls).
// As wide as the field, moved and narrowed to stay inside the room.
[[nodiscard]] SceneRect place(const SceneRect& field, const SceneRect& room, double listHeight, double gap);

} // namespace LauncherFormPopupPlacement
} // namespace kestrovane
