/*
 * Checks where a field's drop-down list is placed, and how far it is cut, inside a given room.
 * Below the field is preferred, then above, then the side with more space.
 */
#include "LauncherFeature/Forms/LauncherFormPopupPlacement.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Rect = SceneRect;

namespace {

TEST(LauncherFormPopupPlacementTests, TheListOpensWholeUnderItsFieldOrAboveItInsideTheRoom) {
    struct Case {
        const char* name;
        Rect field;
        double listHeight;
        Rect expected;
    };
    // A room 600 wide and 400 high at (20, 50), lists 4 away from their field.
    const Rect room{.x = 20, .y = 50, .width = 600, .height = 400};
    // The room ends at x 620 and y 450. A field at y 380 leaves 450 - 420 = 30 below, so a list of
    // 120 goes above at 380 - 4 - 120 = 256. With a list of 500 and the field at 330, 80 is left
    // below and 276 above, so it is cut to 276.
    const Case cases[] = {
        {"under the field", {200, 100, 300, 36}, 120, {200, 140, 300, 120}},
        {"above a field near the bottom", {200, 380, 300, 36}, 120, {200, 256, 300, 120}},
        {"under a field with just enough room", {200, 290, 300, 36}, 120, {200, 330, 300, 120}},
        {"cut to the larger room below, scrolling", {200, 120, 300, 36}, 500, {200, 160, 300, 290}},
        {"cut to the larger room above, scrolling", {200, 330, 300, 36}, 500, {200, 50, 300, 276}},
        {"moved left to end at the room's right edge", {400, 100, 300, 36}, 120, {320, 140, 300, 120}},
        {"moved right to start at the room's left edge", {0, 100, 300, 36}, 120, {20, 140, 300, 120}},
        {"narrowed to a room narrower than the field", {0, 100, 700, 36}, 120, {20, 140, 600, 120}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormPopupPlacement::place(c.field, room, c.listHeight, 4), c.expected) << c.name;
    }
}

} // namespace
