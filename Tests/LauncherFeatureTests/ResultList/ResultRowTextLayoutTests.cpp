/*
 * Checks how the width of a result row is divided between title, subtitle and accessories. The
 * first function shares one line between title and subtitle, the second also takes in the
 * accessories, and the shared cap finds how far several accessory texts must be cut to fit a given
 * width. Widths are plain numbers, so no font is measured.
 */
#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace kestrovane;

TEST(ResultRowTextLayoutTests, TitleAndSubtitleShareTheLineAndNeitherRunsPastIt) {
    struct Case {
        const char* name;
        double available, title, subtitle;
        ResultRowTextWidths widths;
    };
    // The gap between the texts is 10, so 120 + 10 + 200 fits 330 exactly. If both are long, the
    // subtitle gets a third of the line, 100 of 300, and the title 300 - 10 - 100 = 190.
    const std::vector<Case> cases = {
        {"both fit", 400, 120, 200, {120, 200}},
        {"exactly fit", 330, 120, 200, {120, 200}},
        {"no subtitle", 400, 120, 0, {120, 0}},
        {"a long title alone is cut to the line", 300, 500, 0, {300, 0}},
        {"a long title leaves a short subtitle whole", 300, 500, 60, {230, 60}},
        {"a long path after a short title is cut", 300, 80, 900, {80, 210}},
        {"both long: two thirds and a third", 300, 500, 900, {190, 100}},
        {"no room for a subtitle: the title takes the line", 60, 80, 900, {60, 0}},
        {"no room at all", -5, 80, 40, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto widths = ResultRowTextLayout::widths(c.available, c.title, c.subtitle);
        EXPECT_EQ(widths, c.widths) << c.name;
        // The gap counts only when a subtitle is shown, so a title alone may fill the line.
        const double used = widths.title + (widths.subtitle > 0 ? ResultRowTextLayout::spacing + widths.subtitle : 0);
        EXPECT_LE(used, std::max(c.available, 0.0)) << c.name;
    }
}

TEST(ResultRowTextLayoutTests, TheAccessoriesTextsGiveWayToTheTitleFirst) {
    // An infinite cap means that no accessory text is cut.
    constexpr double whole = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double line, title, subtitle;
        ResultRowAccessoryWidths accessories;
        ResultRowLineWidths widths;
    };
    // The line loses 12 for the gap before the accessories and then their fixed width. With 7
    // fixed, 440 - 12 - 290 - 7 = 131 is left; the text of 30 stays whole and the longer one is
    // capped at 101. A text of 35 is under the 40 that are kept, so it is not cut even beside an
    // endless title.
    const std::vector<Case> cases = {
        {"everything fits", 500, 200, 0, {20, {100}}, {{200, 0}, whole}},
        // 440 − 12 − 290 = 138 left for a report of 160: it is cut, the title stays whole.
        {"a whole title beside a cut report", 440, 290, 0, {0, {160}}, {{290, 0}, 138}},
        {"the longest text is cut first", 440, 290, 0, {7, {30, 160}}, {{290, 0}, 101}},
        // The report keeps 40; the title takes the rest.
        {"a title too long for any line", 440, 900, 0, {0, {160}}, {{388, 0}, 40}},
        {"a short time stays whole", 440, 900, 0, {0, {35}}, {{393, 0}, whole}},
        {"the subtitle keeps its room too", 440, 250, 60, {0, {160}}, {{250, 60}, 108}},
        {"icons and badges never shrink", 300, 400, 0, {120, {}}, {{168, 0}, whole}},
    };
    for (const auto& c : cases) {
        const auto widths = ResultRowTextLayout::line(c.line, c.title, c.subtitle, c.accessories);
        EXPECT_EQ(widths, c.widths) << c.name;
    }
}

TEST(ResultRowTextLayoutTests, ASharedCapCutsOnlyTheTextsLongerThanIt) {
    EXPECT_EQ(ResultRowTextLayout::sharedCap(200, {50, 60}), std::numeric_limits<double>::infinity());
    // The text of 30 fits and leaves 120 for the other two, hence 60 each. A plain split of 150 by
    // three would cut them to 50 and waste 20.
    EXPECT_DOUBLE_EQ(ResultRowTextLayout::sharedCap(150, {30, 100, 200}), 60);
    EXPECT_DOUBLE_EQ(ResultRowTextLayout::sharedCap(90, {100, 200}), 45);
    EXPECT_DOUBLE_EQ(ResultRowTextLayout::sharedCap(-10, {100}), 0);
}
