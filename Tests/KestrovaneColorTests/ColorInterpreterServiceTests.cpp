/*
 * Pins down how a typed or copied text is read as a colour, from the notation through to the hex
 * form and the name shown. The interpreter is tested from outside with whole texts, including an
 * optional "color" or "colour" prefix and surrounding blanks; the name catalogue and the parser
 * below are then tested directly. A text that is not wholly a colour must give no result at all,
 * never a partial one.
 */
#include "KestrovaneColor/ColorInterpreterService.hpp"
#include "KestrovaneColor/ColorNameCatalog.hpp"
#include "KestrovaneColor/ColorParser.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace kestrovane;

namespace {

// One text and what it must be read as. The flag approximate is true when the name is merely the
// nearest one in the catalogue, not an exact match.
struct InterpretCase {
    const char* text;
    const char* format;
    const char* hex;
    const char* name;
    bool approximate;
};

class ColorInterpretationTests : public ::testing::TestWithParam<InterpretCase> {};

} // namespace

TEST_P(ColorInterpretationTests, ReadsTheNotationHexAndName) {
    const auto& c = GetParam();
    const auto interpretation = ColorInterpreterService::interpret(c.text);
    // Stops here when nothing was read, because the lines below dereference the result.
    ASSERT_TRUE(interpretation) << c.text;
    EXPECT_EQ(interpretation->sourceFormatName, c.format) << c.text;
    EXPECT_EQ(interpretation->canonicalHex, c.hex) << c.text;
    EXPECT_EQ(interpretation->displayName, c.name) << c.text;
    EXPECT_EQ(interpretation->displayNameIsApproximate, c.approximate) << c.text;
}

// Short hex doubles each digit, so #f808 is FF 88 00 88. Channels clamp: rgb(300, -5, 0) gives
// 255, 0, 0. A half rounds up: 50% of 255 is 127.5, hence 128 or 80 in hex. Hues wrap, so -240
// equals 120, which is green. An unreadable or missing alpha means opaque, and a fifth component
// is ignored: 0.25 of 255 is 63.75, hence 40 in hex. HSV takes 100 and 1 alike as full. Names
// ignore case, spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Notations, ColorInterpretationTests,
    ::testing::Values(InterpretCase{"#FFF", "HEX", "#FFFFFF", "White", false},
                      InterpretCase{"#f808", "HEX", "#FF880088", "Orange", true},
                      InterpretCase{"  #ff000080 ", "HEX", "#FF000080", "Red",
                                    false}, // alpha plays no part in the name
                      InterpretCase{"#FE0000", "HEX", "#FE0000", "Red", true},
                      InterpretCase{"#FF00FF", "HEX", "#FF00FF", "Fuchsia", false}, // never "Magenta"
                      InterpretCase{"rgb(100%, 50%, 0%)", "RGB", "#FF8000", "Orange", true},
                      InterpretCase{"rgb(300, -5, 0)", "RGB", "#FF0000", "Red", false},
                      InterpretCase{"RGBA(255 0 0 / 50%)", "RGB", "#FF000080", "Red", false},
                      InterpretCase{"rgba(255, 0, 0, x)", "RGB", "#FF0000", "Red", false},
                      InterpretCase{"rgba(255, 0, 0)", "RGB", "#FF0000", "Red", false},
                      InterpretCase{"rgb(0,0,255,0.25,9)", "RGB", "#0000FF40", "Blue", false},
                      InterpretCase{"hsl(120, 100%, 25%)", "HSL", "#008000", "Green", false},
                      InterpretCase{"hsl(120deg 100% 50%)", "HSL", "#00FF00", "Lime", false},
                      InterpretCase{"hsla(-240, 100%, 50%, 50%)", "HSL", "#00FF0080", "Lime", false},
                      InterpretCase{"color(hsv 240 100 100)", "HSV", "#0000FF", "Blue", false},
                      InterpretCase{"color(hsv 240 1 1)", "HSV", "#0000FF", "Blue", false},
                      InterpretCase{"color( hsv 0 100% 50% / 0.5)", "HSV", "#80000080", "Maroon", false},
                      InterpretCase{"Sky-Blue", "Name", "#87CEEB", "Sky Blue", false},
                      InterpretCase{"skyblue", "Name", "#87CEEB", "Sky Blue", false},
                      InterpretCase{"SKY BLUE", "Name", "#87CEEB", "Sky Blue", false},
                      InterpretCase{"magenta", "Name", "#FF00FF", "Fuchsia", false},
                      InterpretCase{"transparent", "Name", "#00000000", "Black", false},
                      InterpretCase{"Colour  red", "Name", "#FF0000", "Red", false},
                      InterpretCase{"color #336699", "HEX", "#336699", "Teal", true}));

TEST(ColorInterpreterServiceTests, KeepsThePrefixInTheSourceTextAndTheComponentsAsParsed) {
    // The outer blanks go, yet the prefix stays in sourceText although it plays no part in the
    // colour.
    const auto red = ColorInterpreterService::interpret(" colour red \n");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->sourceText, "colour red");
    EXPECT_EQ(red->rgbText, "rgb(255, 0, 0)");
    EXPECT_EQ(red->uiColorText, "UIColor(red: 1, green: 0, blue: 0, alpha: 1)");

    const auto halfRed = ColorInterpreterService::interpret("#ff000080");
    ASSERT_TRUE(halfRed);
    // The two alpha digits 80 are 128 of 255, or 0.50196, which the HSL form rounds to 50.2%. The
    // exact fraction is kept, not a rounded 0.5.
    EXPECT_DOUBLE_EQ(halfRed->alpha, 128.0 / 255);
    EXPECT_EQ(halfRed->hslText, "hsl(0deg 100% 50% / 50.2%)");

    // Saturation above 100% leaves components outside 0...1.
    const auto vivid = ColorInterpreterService::interpret("hsl(0, 200%, 50%)");
    ASSERT_TRUE(vivid);
    // At lightness 50% the chroma equals the saturation, here 2, spread evenly around 0.5: 0.5 + 1
    // = 1.5 and 0.5 - 1 = -0.5. The components keep these values, and only the hex form clamps
    // them.
    EXPECT_DOUBLE_EQ(vivid->red, 1.5);
    EXPECT_DOUBLE_EQ(vivid->green, -0.5);
    EXPECT_EQ(vivid->canonicalHex, "#FF0000");
    EXPECT_EQ(vivid->nsColorText, "NSColor(red: 1.5, green: -0.5, blue: -0.5, alpha: 1)");
}

// Near misses, each breaking one rule: hex needs its # and 3, 4, 6 or 8 digits, rgb needs three
// readable components and a closing bracket, hsl needs percent signs, and the prefix needs a space
// after it and a single colour behind it.
TEST(ColorInterpreterServiceTests, TextsThatAreNoColourGiveNothing) {
    for (const auto* text : {"", "   ", "#12345", "#GGG", "ff0000", "rgb(10, 20)", "rgb(1, 2, z)", "rgb(1, 2, 3",
                             "hsl(120, 100, 50)", "hsl(x, 10%, 10%)", "color(hsv 240 1)", "color(hsva 1 1 1)",
                             "color red green", "colorred", "100%", "5", "#ff6347ff00",
                             // Non-finite numbers would make every component NaN.
                             "hsl(inf, 50%, 50%)", "hsl(0, nan%, 50%)", "color(hsv infinity 1 1)"}) {
        EXPECT_FALSE(ColorInterpreterService::interpret(text)) << text;
    }
}

// A sentence that begins with a colour is text: copied or typed, it is not shown as a swatch.
TEST(ColorInterpreterServiceTests, OnlyATextThatIsWhollyAColourIsOne) {
    // The first five start with a complete, valid colour, so a reader that stops at the closing
    // bracket would accept them. The last three show that blanks around the colour and the prefix
    // do no harm. In the long one, 0.456789 of 255 is 116.48, hence alpha 116 or 74 in hex.
    const struct Case {
        const char* text;
        const char* hex; // nothing: no colour
    } cases[] = {
        {"rgba(123, 234, 45, 0.456789) is the long colour string that was copied", nullptr},
        {"hsl(10, 50%, 40%) was the old brand colour", nullptr},
        {"color(hsv 240 1 1) in the picker", nullptr},
        {"rgb(1, 2, 3) (dark)", nullptr},
        {"rgb(1, 2, 3)x", nullptr},
        {"  rgba(123, 234, 45, 0.456789)\n", "#7BEA2D74"},
        {"\thsl(10, 50%, 40%)  ", "#994433"},
        {"colour color(hsv 240 1 1) ", "#0000FF"},
    };
    for (const auto& c : cases) {
        const auto interpretation = ColorInterpreterService::interpret(c.text);
        // Comparing optionals covers both kinds of case at once: no result equals no expectation,
        // and a colour read from a sentence fails with its hex in the message.
        EXPECT_EQ(interpretation ? std::optional(interpretation->canonicalHex) : std::nullopt,
                  c.hex ? std::optional<std::string>(c.hex) : std::nullopt)
            << c.text;
    }
}

TEST(ColorNameCatalogTests, HoldsThirtyFiveNamedColoursAndFindsTheNearest) {
    const auto entries = ColorNameCatalog::entries();
    ASSERT_EQ(entries.size(), 35u);
    std::set<std::string_view> names;
    for (const auto& entry : entries) {
        // Gathered in a set, so the size check after the loop fails if two entries share a name.
        names.insert(entry.name);
        const auto components = ColorNameCatalog::color(entry.name);
        ASSERT_TRUE(components) << entry.name;
        // Looking up an entry's own colour must lead back to its name. Magenta is the exception,
        // as it has the same value as Fuchsia, and Fuchsia wins.
        EXPECT_EQ(ColorNameCatalog::nearestName(*components), entry.name == "Magenta" ? "Fuchsia" : entry.name);
    }
    EXPECT_EQ(names.size(), 35u);

    // Exact names compare bytes, whatever the alpha.
    EXPECT_EQ(ColorNameCatalog::exactName({0.999, 0, 0, 0.1}), "Red");
    // 0.99 of 255 is 252.45, which rounds to 252 and is no longer red's 255. The 0.999 above gives
    // 254.7, which rounds to 255 and matches.
    EXPECT_EQ(ColorNameCatalog::exactName({0.99, 0, 0, 1}), std::nullopt);
}

TEST(ColorParserTests, TriesHexBeforeTheFunctionalNotationsAndNames) {
    // Each digit is doubled, a to aa, and the three-digit form has alpha 1.
    EXPECT_EQ(ColorParser::parse("#abc"),
              (ParsedColor{{0xaa / 255.0, 0xbb / 255.0, 0xcc / 255.0, 1}, ColorSourceFormat::hex}));
    // Percentages and plain numbers may be mixed within one rgb text.
    EXPECT_EQ(ColorParser::parse("rgb(0%, 100%, 0)")->format, ColorSourceFormat::rgb);
    EXPECT_EQ(ColorParser::parse("navy")->format, ColorSourceFormat::name);
    EXPECT_FALSE(ColorParser::parse("color red")); // the prefix belongs to the interpreter
}
