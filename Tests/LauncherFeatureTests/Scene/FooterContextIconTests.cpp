/*
 * Pins how the footer picks the icon beside a command: the key its image is loaded under, the tile
 * behind a fallback symbol, the symbol's own style, and the chip that shows execution feedback.
 * Each rule is a pure lookup on the command, its category or the feedback phase, so the tests
 * build small commands and compare whole values. Where several sources could supply a value, the
 * cases give a command more than one of them to fix which wins.
 */
#include "LauncherFeature/Scene/FooterContextIcon.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

LauncherCommand footerCommand(CommandCategory category, LauncherCommandIcon icon, CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity("cmd", category), {.title = "cmd", .icon = std::move(icon)}, {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {std::move(action), false});
}

IconColor white() {
    return {SRGBColor{1, 1, 1, 1}, 1};
}

} // namespace

TEST(FooterContextIconTests, LoadKeyJoinsTheIdWithTheLocalOrApplicationPath) {
    struct Case {
        const char* name;
        LauncherCommand command;
        std::string key;
    };
    // The key is the id, the separator 0x1F and a path: the icon's local path first, then the path
    // of the launched application, then nothing. The separator stays even without a path. In these
    // literals the hex escape ends at the slash because a slash is no hex digit; a path starting
    // with a digit or a letter from a to f would be swallowed by the escape, and the literal would
    // have to be split.
    const std::vector<Case> cases = {
        {"local path wins",
         footerCommand(CommandCategory::applications, {.localPath = "/icons/a.png"},
                       CommandAction::LaunchApplication{"/usr/share/applications/a.desktop"}),
         "cmd\x1F/icons/a.png"},
        {"application path",
         footerCommand(CommandCategory::applications, {},
                       CommandAction::LaunchApplication{"/usr/share/applications/a.desktop"}),
         "cmd\x1F/usr/share/applications/a.desktop"},
        {"neither", footerCommand(CommandCategory::system, {}, CommandAction::Noop{}), std::string("cmd\x1F")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FooterContextIcon::iconLoadKey(c.command), c.key) << c.name;
    }
}

TEST(FooterContextIconTests, FallbackTintByCategory) {
    struct Case {
        CommandCategory category;
        SystemColor tint;
    };
    const std::vector<Case> cases = {
        {CommandCategory::calculator, SystemColor::orange},     {CommandCategory::weather, SystemColor::cyan},
        {CommandCategory::applications, SystemColor::cyan},     {CommandCategory::tracking, SystemColor::purple},
        {CommandCategory::calendarEvents, SystemColor::purple}, {CommandCategory::clipboard, SystemColor::gray},
        {CommandCategory::system, SystemColor::gray},           {CommandCategory::extensions, SystemColor::green},
        {CommandCategory::fileSearch, SystemColor::indigo},     {CommandCategory::translation, SystemColor::blue},
        {CommandCategory::suggestions, SystemColor::blue},
    };
    for (const auto& c : cases) {
        // The category name is printed on a mismatch, since the rows carry no label of their own.
        EXPECT_EQ(FooterContextIcon::fallbackTint(c.category), c.tint) << name(c.category);
    }
}

TEST(FooterContextIconTests, TileIsScheduleThenTintThenFallbackWash) {
    // The command carries a green tint as well, so this shows that the schedule action's fixed
    // gradient beats the icon's own tint.
    const auto schedule =
        footerCommand(CommandCategory::calendarEvents, {.tint = CommandIconTint::green}, CommandAction::OpenSchedule{});
    EXPECT_EQ(FooterContextIcon::tileGradient(schedule), (IconGradient{{IconColor{SRGBColor{0.75, 0.18, 0.84, 1}, 1},
                                                                        IconColor{SRGBColor{0.54, 0.14, 0.76, 1}, 1}},
                                                                       IconGradient::Direction::leadingToTrailing}));

    const auto tinted =
        footerCommand(CommandCategory::extensions, {.tint = CommandIconTint::indigo}, CommandAction::Noop{});
    // The unqualified call is a different function, which takes a tint; a tinted icon must get
    // exactly that shared gradient.
    EXPECT_EQ(FooterContextIcon::tileGradient(tinted), tileGradient(CommandIconTint::indigo));

    const auto plain = footerCommand(CommandCategory::calculator, {}, CommandAction::Noop{});
    // With neither a schedule action nor a tint, the tile is a faint wash of the category's
    // fallback tint: orange for the calculator, going from 0.22 to 0.16.
    EXPECT_EQ(FooterContextIcon::tileGradient(plain),
              (IconGradient{{IconColor{SystemColor::orange, 0.22}, IconColor{SystemColor::orange, 0.16}},
                            IconGradient::Direction::topLeadingToBottomTrailing}));
}

TEST(FooterContextIconTests, FallbackSymbolStyle) {
    using Style = FooterContextIcon::SymbolStyle;
    struct Case {
        const char* name;
        LauncherCommand command;
        Style style;
    };
    // The last number of a style is the shadow. An untinted clipboard symbol takes its category's
    // gray at medium weight. A schedule symbol is white and semibold even without a tint, but its
    // shadow is 0; an explicit tint gives the same white and weight with 0.24.
    const std::vector<Case> cases = {
        {"clipboard symbol at medium weight",
         footerCommand(CommandCategory::clipboard, {.systemImage = "doc.on.clipboard"}, CommandAction::Noop{}),
         {LauncherFontWeight::medium, IconColor{SystemColor::gray, 1}, 0}},
        {"untinted schedule: white without a visible shadow",
         footerCommand(CommandCategory::calendarEvents, {.systemImage = "calendar"}, CommandAction::OpenSchedule{}),
         {LauncherFontWeight::semibold, white(), 0}},
        {"tinted: white with a shadow",
         footerCommand(CommandCategory::extensions, {.systemImage = "star", .tint = CommandIconTint::red},
                       CommandAction::Noop{}),
         {LauncherFontWeight::semibold, white(), 0.24}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FooterContextIcon::symbolStyle(c.command), c.style) << c.name;
    }
}

TEST(FooterContextIconTests, FeedbackChipByPhase) {
    using Chip = ExecutionFeedbackIndicator::Chip;
    using Phase = CommandExecutionFeedback::Phase;
    EXPECT_EQ(ExecutionFeedbackIndicator::chip(Phase::running), Chip::progressIndicator);
    EXPECT_EQ(ExecutionFeedbackIndicator::chip(Phase::success), Chip::successDot);
    EXPECT_EQ(ExecutionFeedbackIndicator::chip(Phase::failure), Chip::failureSymbol);
}
