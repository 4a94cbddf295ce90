/*
 * Compares the measurer's widths with Qt's own metrics for the same system font, then checks
 * empty, longer, accented and fractional-size text. Each test asks for the GUI application first,
 * because Qt's font classes need one to exist.
 */
#include "KestrovaneViewToolkit/ToolkitFonts.hpp"
#include "LauncherFeature/Views/ToolkitTextMeasurer.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(ToolkitTextMeasurerTests, MeasuresInTheViewsFontOfTheRequestedSizeAndWeight) {
    ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr);
    const ToolkitTextMeasurer measurer;
    struct Case {
        LauncherFont font;
        QFont::Weight weight;
    };
    const std::vector<Case> cases = {
        {{.size = 14, .weight = LauncherFontWeight::regular}, QFont::Normal},
        {{.size = 12, .weight = LauncherFontWeight::medium}, QFont::Medium},
        {{.size = 21, .weight = LauncherFontWeight::semibold}, QFont::DemiBold},
    };
    for (const Case& testCase : cases) {
        // The expected width comes from a separately built font, so a measurer that dropped the
        // weight or used another family would give a different number.
        const QFontMetricsF metrics(systemFont(static_cast<int>(testCase.font.size), testCase.weight));
        EXPECT_DOUBLE_EQ(measurer.width("Search for actions...", testCase.font),
                         metrics.horizontalAdvance(QStringLiteral("Search for actions...")))
            << testCase.font.size;
    }
}

TEST(ToolkitTextMeasurerTests, EmptyTextIsZeroAndWiderTextIsWider) {
    ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr);
    const ToolkitTextMeasurer measurer;
    const LauncherFont font{.size = 14};
    EXPECT_EQ(measurer.width("", font), 0);
    EXPECT_GT(measurer.width("Copy Path", font), measurer.width("Copy", font));
    // Non-ASCII text is read as UTF-8, not byte by byte.
    EXPECT_LT(measurer.width("é", font), measurer.width("ÃÃ", font));
}

TEST(ToolkitTextMeasurerTests, FractionalSizesScaleFromTheNearestWholeSize) {
    ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr);
    const ToolkitTextMeasurer measurer;
    const double whole = measurer.width("Standup", {.size = 12});
    // The width at 12.25 is the width at 12 times 12.25 / 12, about 2% more; the tolerance covers
    // only floating-point rounding.
    EXPECT_NEAR(measurer.width("Standup", {.size = 12.25}), whole * 12.25 / 12, 1e-9);
}
