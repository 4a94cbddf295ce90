/*
 * Measures the room on both sides of the field, picks a side and cuts the list's height to it.
 */
#include "LauncherFeature/Forms/LauncherFormPopupPlacement.hpp"

#include <algorithm>

namespace kestrovane::LauncherFormPopupPlacement {

SceneRect place(const SceneRect& field, const SceneRect& room, double listHeight, double gap) {
    const double width = std::min(field.width, room.width);
    // The width was limited to the room first, so the upper bound never falls below room.x.
    const double x = std::clamp(field.x, room.x, room.x + room.width - width);
    const double roomBelow = std::max(0.0, room.y + room.height - (field.y + field.height + gap));
    const double roomAbove = std::max(0.0, field.y - gap - room.y);
    // With 66 below and 196 above, a list of 100 opens above whole; one of 250 fits neither side
    // and opens above, cut to 196.
    const bool opensBelow = listHeight <= roomBelow || (listHeight > roomAbove && roomBelow >= roomAbove);
    const double height = std::min(listHeight, opensBelow ? roomBelow : roomAbove);
    const double y = opensBelow ? std::max(room.y, field.y + field.height + gap)
                                : std::min(room.y + room.height, field.y - gap) - height;
    return {.x = x, .y = y, .width = width, .height = height};
}

} // namespace kestrovane::LauncherFormPopupPlacement
