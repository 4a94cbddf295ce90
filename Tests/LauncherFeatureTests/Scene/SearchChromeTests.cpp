/*
 * Checks the static rules behind the search field's inline hint, the answer card and the stacked
 * result icons. Each test feeds a table of commands or counts to those functions and compares
 * plain values, so nothing is drawn. The commands come from a local builder that sets just what
 * the rules look at, or from the shared scene helpers.
 */
#include "LauncherFeature/Scene/SearchChrome.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The symbol and the accessory text are parameters because the hint depends on them. Id and title
// are the same for each command built here.
LauncherCommand answer(CommandCategory category, LauncherCommandContent content, const std::string& symbol,
                       const std::string& accessory) {
    return LauncherCommand(LauncherCommandIdentity("answer", category),
                           {.title = "answer", .icon = {.systemImage = symbol}, .accessory = {.text = accessory}},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::Noop{}, false});
}

// Green and blue are left at their defaults, and the swatch expected below is {1, 0, 0, 1}.
const ColorInterpretation red{.canonicalHex = "#FF0000", .red = 1, .alpha = 1};

} // namespace

TEST(SearchChromeTests, HintTextPrefixesCalculatorAnswersWithEqualsAndColoursShowASwatch) {
    const ColorComponents swatch{1, 0, 0, 1};
    struct Case {
        const char* name;
        LauncherCommand command;
        std::string hint;
        std::optional<ColorComponents> swatch;
    };
    // The first two rows share category and symbol, yet only the one without a colour gets the
    // "=", so the content decides there. A clipboard command shows a swatch only when its content
    // carries a colour.
    const std::vector<Case> cases = {
        {"calculator", answer(CommandCategory::calculator, {}, "function", "4"), "=4", std::nullopt},
        {"colour", answer(CommandCategory::calculator, red, "function", "#FF0000"), "#FF0000", swatch},
        {"clipboard colour",
         answer(CommandCategory::clipboard, LauncherClipboardContent{.color = red}, "function", "Red"), "Red", swatch},
        {"clipboard without colour", answer(CommandCategory::clipboard, LauncherClipboardContent{}, "doc", "Copied"),
         "Copied", std::nullopt},
        {"other symbol", answer(CommandCategory::translation, {}, "globe", "Hola"), "Hola", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchInlineResultHint::hintText(c.command), c.hint) << c.name;
        EXPECT_EQ(SearchInlineResultHint::swatchColor(c.command), c.swatch) << c.name;
    }
}

// The weather row carries a colour as content and must still give the weather card, so category is
// consulted first. The two colour rows then show content overriding the calculator and clipboard
// categories, and a calculator command without content falls through to the plain calculator card.
TEST(SearchChromeTests, ResultCardIsChosenByCategoryThenContent) {
    using Kind = AnswerCardKind;
    struct Case {
        const char* name;
        LauncherCommand command;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"weather with other content", answer(CommandCategory::weather, red, "", ""), Kind::weather},
        {"translation", answer(CommandCategory::translation, {}, "", ""), Kind::translation},
        {"tracking content", trackingCommand("tracking:1", "1Z"), Kind::tracking},
        {"colour", answer(CommandCategory::calculator, red, "", ""), Kind::color},
        {"clipboard colour", answer(CommandCategory::clipboard, LauncherClipboardContent{.color = red}, "", ""),
         Kind::color},
        {"calculator", calculatorCommand(), Kind::calculator},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchSurfaceResultCard::kind(c.command), c.kind) << c.name;
    }
}

TEST(SearchChromeTests, ShowResultsIconDrawsAtMostTwoWithTheFirstOnTop) {
    struct Case {
        std::size_t commands;
        std::size_t icons;
        double width;
    };
    // One icon takes 20 and the second adds 10, so two commands and five both give 30. With no
    // commands there is no icon, but the width stays at 20.
    for (const auto& c : std::vector<Case>{{0, 0, 20}, {1, 1, 20}, {2, 2, 30}, {5, 2, 30}}) {
        EXPECT_EQ(SearchShowResultsIcon::iconCount(c.commands), c.icons) << c.commands;
        EXPECT_EQ(SearchShowResultsIcon::frameWidth(c.commands), c.width) << c.commands;
    }
    // Later icons overlap earlier ones, so the first needs the higher z index.
    EXPECT_GT(SearchShowResultsIcon::zIndex(0, 5), SearchShowResultsIcon::zIndex(1, 5));
}
