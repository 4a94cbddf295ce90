/*
 * Checks the clip, corner radius, template colour and shadows that each image style function
 * returns. Whole styles are compared, so a stray shadow fails a case just as a wrong radius does.
 * The template colour is empty where an image keeps its own colours.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(CommandIconImageStyleTests, ImagesCarryTheirCutTemplateAndShadows) {
    struct Case {
        const char* name;
        IconImageStyle style;
        IconImageStyle expected;
    };
    const IconColor black{SystemColor::black};
    // Shared by the application icon and the remote images, fallback included. The clipboard
    // preview and the standalone template expect no shadow at all.
    const IconShadow dropShadow{black.withOpacity(0.12), 2, 0, 1};
    const IconColor pink{SystemColor::pink};
    const auto none = IconImageClip::none;
    const auto rounded = IconImageClip::roundedRectangle;
    // A radius counts only for a rounded clip: the circle mask is given 7 but yields 0, while the
    // automatic mask keeps its 5.5 because it cuts a rounded rectangle.
    const std::vector<Case> cases = {
        {"application icon", appIconImageStyle(), {none, 0, std::nullopt, {dropShadow}}},
        {"tinted image on glass is a white template",
         assetGlassImageStyle(true),
         {none, 0, IconColor{SystemColor::white}, {{black.withOpacity(0.25), 1, 0, 1}}}},
        {"untinted image on glass keeps its colours",
         assetGlassImageStyle(false),
         {none, 0, std::nullopt, {{black.withOpacity(0.14), 1, 0, 1}}}},
        {"clipboard preview", clippedImageStyle(7), {rounded, 7, std::nullopt, {}}},
        {"standalone template", templateImageStyle(pink), {none, 0, pink, {}}},
        {"remote circle mask",
         remoteImageStyle(CommandIconMask::circle, 7),
         {IconImageClip::circle, 0, std::nullopt, {dropShadow}}},
        {"remote automatic mask",
         remoteImageStyle(CommandIconMask::automatic, 5.5),
         {rounded, 5.5, std::nullopt, {dropShadow}}},
        {"remote rounded mask",
         remoteImageStyle(CommandIconMask::roundedRectangle, 7),
         {rounded, 7, std::nullopt, {dropShadow}}},
        {"remote fallback image is never cut", remoteFallbackImageStyle(), {none, 0, std::nullopt, {dropShadow}}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(testCase.style, testCase.expected) << testCase.name;
    }
    // Checked apart from the table because it yields a single shadow and not a whole style.
    EXPECT_EQ(glassSymbolShadow(), (IconShadow{black.withOpacity(0.24), 1, 0, 1}));
}
