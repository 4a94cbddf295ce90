#pragma once

namespace kestrovane {

// Where a form control's list of options opens: under its field, or above it when
// the list fits only there, and always whole inside the room the form shows.
namespace LauncherFormPopupPlacement {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
};

// The popup's frame for a field at `field` in a room `room` (both in the same
// coordinates), `gap` away from the field, for a list `listHeight` high with every
// option shown. Under the field when the list fits there, else above it when it fits
// there, else on the side with more room, cut to that room (the list then scrolls).
// As wide as the field, moved and narrowed to stay inside the room.
[[nodiscard]] Rect place(const Rect& field, const Rect& room, double listHeight, double gap);

} // namespace LauncherFormPopupPlacement
} // namespace kestrovane
