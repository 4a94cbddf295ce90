/*
 * Checks the smallest scroll that brings a focused field into view with a margin, counting the
 * part of the viewport a footer covers as hidden.
 */
#include "LauncherFeature/Forms/LauncherFormScroll.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

TEST(LauncherFormScrollTests, AFocusedFieldIsScrolledIntoViewAboveTheFooterByTheLeastScroll) {
    struct Case {
        const char* name;
        double contentY;
        double coveredBottom;
        double top;
        double bottom;
        double expected;
    };
    // A viewport 300 high over 1000 of content, 20 of margin.
    const Case cases[] = {
        {"already in view", 100, 0, 200, 250, 100},
        {"below the view", 0, 0, 400, 440, 160},
        {"above the view", 500, 0, 300, 340, 280},
        {"taller than the view shows its top", 0, 0, 400, 900, 380},
        {"never past the content's end", 0, 0, 960, 1000, 700},
        {"never before its start", 50, 0, 5, 30, 0},
        {"clear of the footer", 0, 80, 150, 190, 0},
        {"under the footer", 0, 80, 200, 240, 40},
        {"the last field under the footer, as far as the content goes", 0, 80, 890, 930, 700},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormScroll::contentYRevealing(
                      {.contentY = c.contentY, .height = 300, .contentHeight = 1000, .coveredBottom = c.coveredBottom},
                      c.top, c.bottom, 20),
                  c.expected)
            << c.name;
    }
}

} // namespace
