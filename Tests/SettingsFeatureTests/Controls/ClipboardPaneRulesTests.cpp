/*
 * Pins how a slider position maps to a clipboard retention and back, and which text stands under
 * an ignored application. The slider cases feed raw doubles, among them out-of-range values and
 * NaN, and then send the whole positions 0 to 4 through both mappings.
 */
#include "SettingsFeature/Controls/ClipboardPaneRules.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrovane;
using namespace kestrovane::ClipboardPaneRules;

TEST(ClipboardPaneRulesTests, SliderPositionsRoundHalvesAwayFromZeroAndClamp) {
    using R = ClipboardHistoryRetention;
    // 2.5 gives year (3), where rounding to even would give month (2). -0.5 goes to -1 and is then
    // clamped to day.
    const std::vector<std::pair<double, R>> table{
        {0, R::day},     {0.49, R::day},
        {0.5, R::week},  {1, R::week},
        {1.5, R::month}, {2.5, R::year},
        {3.49, R::year}, {3.5, R::forever},
        {4, R::forever}, {9, R::forever},
        {-0.4, R::day},  {-0.5, R::day},
        {-3, R::day},    {std::numeric_limits<double>::quiet_NaN(), R::day},
    };
    for (const auto& [value, retention] : table) {
        EXPECT_EQ(retentionAtSliderValue(value), retention) << value;
    }
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(retentionIndex(retentionAtSliderValue(index)), index);
    }
    EXPECT_EQ(retentionIndex(R::forever), 4);
}

TEST(ClipboardPaneRulesTests, SubtitlesPreferTheID) {
    EXPECT_EQ(ignoredApplicationSubtitle({"A", "a.desktop", "/a.desktop"}), "a.desktop");
    EXPECT_EQ(ignoredApplicationSubtitle({"B", std::nullopt, "/b.desktop"}), "/b.desktop");
    EXPECT_EQ(ignoredApplicationSubtitle({"C", std::nullopt, std::nullopt}), "");
}
