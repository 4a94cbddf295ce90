#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(ResultRowTextLayoutTests, TitleAndSubtitleShareTheLineAndNeitherRunsPastIt) {
    struct Case {
        const char* name;
        double available, title, subtitle;
        ResultRowTextWidths widths;
    };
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
        const double used = widths.title + (widths.subtitle > 0 ? ResultRowTextLayout::spacing + widths.subtitle : 0);
        EXPECT_LE(used, std::max(c.available, 0.0)) << c.name;
    }
}
