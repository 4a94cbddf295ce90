/*
 * Checks the caption, swatch colour and action title that a colour result card derives from a
 * launcher command. One builder fixes the channel values and lets the notation, name and
 * approximate flag vary; the other wraps any content in a command whose title is "#ff6347". The
 * captions that do not show a colour name are therefore built on that title.
 */
#include "LauncherFeature/Results/ColorResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

ColorInterpretation colour(std::string format, std::string name, bool approximate) {
    ColorInterpretation interpretation;
    interpretation.sourceFormatName = std::move(format);
    interpretation.displayName = std::move(name);
    interpretation.displayNameIsApproximate = approximate;
    interpretation.red = 1;
    interpretation.green = 0.39;
    interpretation.blue = 0.28;
    interpretation.alpha = 0.5;
    return interpretation;
}

LauncherCommand command(LauncherCommandContent content) {
    return LauncherCommand(LauncherCommandIdentity("test:colour", CommandCategory::calculator),
                           {.title = "#ff6347", .icon = {.systemImage = "eyedropper.full"}}, std::move(content),
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::OpenSettings{}});
}

} // namespace

TEST(ColorResultCardTests, CaptionNamesTheColourOrItsNotation) {
    struct Case {
        const char* name;
        LauncherCommandContent content;
        const char* caption;
    };
    // The name is the caption only when the source notation is "Name", with "~" in front if it is
    // approximate. Any other notation gives the title, " · " and the notation, whatever the name
    // is. Without a colour the title stands alone.
    const std::vector<Case> cases = {
        {"typed as a name", colour("Name", "Tomato", false), "Tomato"},
        {"nearest name only", colour("Name", "Tomato", true), "~Tomato"},
        {"other notation", colour("HEX", "Tomato", false), "#ff6347 · HEX"},
        {"approximate name of another notation", colour("RGB", "Tomato", true), "#ff6347 · RGB"},
        {"clipboard colour", LauncherClipboardContent{.color = colour("HSL", "Tomato", false)}, "#ff6347 · HSL"},
        {"clipboard without a colour", LauncherClipboardContent{}, "#ff6347"},
        {"no colour at all", LauncherCommandContent::Standard{}, "#ff6347"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorResultCard::caption(command(c.content)), c.caption);
    }
}

TEST(ColorResultCardTests, SwatchKeepsTheAlphaAndIsBlackWithoutAColour) {
    // The half-transparent alpha of 0.5 must come through unchanged, while the fallback black is
    // fully opaque.
    EXPECT_EQ(ColorResultCard::swatchColor(command(colour("HEX", "", false))), (SRGBColor{1, 0.39, 0.28, 0.5}));
    EXPECT_EQ(ColorResultCard::swatchColor(command(LauncherClipboardContent{})), (SRGBColor{0, 0, 0, 1}));
    EXPECT_EQ(ColorResultCard::actionTitle(), "Copy HEX");
}
