/*
 * Checks the texts written for a colour, given as red, green, blue and alpha components that
 * normally lie in 0...1. One table runs the same components through every output form, and smaller
 * tests pin the two rounding rules underneath: bytes round halves up, while decimal texts round
 * halves to even. The texts are compared character by character, so a change in precision or
 * spacing fails here.
 */
#include "KestrovaneColor/ColorTextFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrovane;

namespace {

// The components to write, followed by the exact text expected in each form.
struct FormsCase {
    double red, green, blue, alpha;
    const char* hex;
    const char* rgb;
    const char* hsl;
    const char* displayP3;
    const char* lch;
    const char* oklch;
    const char* nsColor;
};

class ColorTextFormsTests : public ::testing::TestWithParam<FormsCase> {};

} // namespace

TEST_P(ColorTextFormsTests, WritesEveryForm) {
    const auto& c = GetParam();
    using namespace ColorTextFormatter;
    // hexText does not decide about alpha itself; the caller passes the verdict of showsAlpha. The
    // Display P3, LCH and OKLCH forms below take no alpha at all.
    EXPECT_EQ(hexText(c.red, c.green, c.blue, c.alpha, showsAlpha(c.alpha)), c.hex);
    EXPECT_EQ(rgbText(c.red, c.green, c.blue, c.alpha), c.rgb);
    EXPECT_EQ(hslText(c.red, c.green, c.blue, c.alpha), c.hsl);
    EXPECT_EQ(displayP3Text(c.red, c.green, c.blue), c.displayP3);
    EXPECT_EQ(lchText(c.red, c.green, c.blue), c.lch);
    EXPECT_EQ(oklchText(c.red, c.green, c.blue), c.oklch);
    EXPECT_EQ(initializerText("NSColor", c.red, c.green, c.blue, c.alpha), c.nsColor);
}

// For #336699 the largest channel is 0.6 and the smallest 0.2, so the lightness is 0.4 and the
// saturation 0.4 / 0.8 = 50%. In the last row the range 1.2 to -0.1 gives a lightness of 55% and a
// saturation of 1.3 / 0.9 = 144.44%: the HSL form is worked out from the unclamped components,
// while hex and rgb clamp first.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorTextFormsTests,
    ::testing::Values(FormsCase{1, 0, 0, 1, "#FF0000", "rgb(255, 0, 0)", "hsl(0deg 100% 50%)",
                                "color(display-p3 0.9176 0.2003 0.1386)", "lch(53.24% 104.552 39.999)",
                                "oklch(62.8% 0.2577 29.234)", "NSColor(red: 1, green: 0, blue: 0, alpha: 1)"},
                      // Half-transparent red: alpha in the hex, rgba and hsl forms only.
                      FormsCase{1, 0, 0, 0.5, "#FF000080", "rgba(255, 0, 0, 0.5)", "hsl(0deg 100% 50% / 50%)",
                                "color(display-p3 0.9176 0.2003 0.1386)", "lch(53.24% 104.552 39.999)",
                                "oklch(62.8% 0.2577 29.234)", "NSColor(red: 1, green: 0, blue: 0, alpha: 0.5)"},
                      FormsCase{0.2, 0.4, 0.6, 1, "#336699", "rgb(51, 102, 153)", "hsl(210deg 50% 40%)",
                                "color(display-p3 0.2499 0.3952 0.584)", "lch(42.01% 32.846 269.735)",
                                "oklch(49.93% 0.0987 250.433)", "NSColor(red: 0.2, green: 0.4, blue: 0.6, alpha: 1)"},
                      // 0.9996 counts as opaque.
                      FormsCase{0, 0, 0, 0.9996, "#000000", "rgb(0, 0, 0)", "hsl(0deg 0% 0%)",
                                "color(display-p3 0 0 0)", "lch(0% 0 0)", "oklch(0% 0 0)",
                                "NSColor(red: 0, green: 0, blue: 0, alpha: 0.9996)"},
                      // Out of range from an hsl input: bytes clamp, the initialiser keeps the value.
                      FormsCase{1.2, 0.5, -0.1, 1, "#FF8000", "rgb(255, 128, 0)", "hsl(27.69deg 144.44% 55%)",
                                "color(display-p3 0.936 0.5272 0.1983)", "lch(66.96% 85.587 59.785)",
                                "oklch(73.11% 0.1861 52.776)", "NSColor(red: 1.2, green: 0.5, blue: -0.1, alpha: 1)"}));

// 0.5 times 255 is 127.5 and goes up to 128. Values beyond the range stop at 0 or 255. NaN must be
// caught before the conversion, since turning it into an int is undefined in C++; it counts as 0.
TEST(ColorTextFormatterTests, BytesRoundHalvesUpAndClamp) {
    struct Case {
        double channel;
        int byte;
    };
    for (const auto& [channel, expected] : std::initializer_list<Case>{
             {0.5, 128}, {1.2, 255}, {-0.3, 0}, {std::nan(""), 0}, {127.5 / 255, 128}, {1, 255}}) {
        EXPECT_EQ(ColorTextFormatter::byte(channel), expected) << channel;
    }
}

// The second argument is the greatest number of decimals, not a fixed width, so 62.8 does not
// become 62.80. The values 0.125 and 0.375 are exact in binary and therefore true ties: the first
// goes down to the even 2, the second up to the even 8. Large numbers get no exponent and no
// grouping.
TEST(ColorTextFormatterTests, NumberTextsDropTrailingZerosAndRoundHalfToEven) {
    EXPECT_EQ(ColorTextFormatter::numberText(1, 4), "1");
    EXPECT_EQ(ColorTextFormatter::numberText(62.8, 2), "62.8");
    EXPECT_EQ(ColorTextFormatter::numberText(0.125, 2), "0.12");
    EXPECT_EQ(ColorTextFormatter::numberText(0.375, 2), "0.38");
    EXPECT_EQ(ColorTextFormatter::numberText(1234567.5, 0), "1234568");
}

TEST(ColorTextFormatterTests, TheUIColorFormDiffersOnlyInItsTypeName) {
    // The table above covers NSColor with these same components, so only the type name may differ.
    EXPECT_EQ(ColorTextFormatter::initializerText("UIColor", 0.2, 0.4, 0.6, 1),
              "UIColor(red: 0.2, green: 0.4, blue: 0.6, alpha: 1)");
}
