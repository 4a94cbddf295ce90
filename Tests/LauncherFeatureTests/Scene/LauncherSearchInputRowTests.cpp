/*
 * Covers the rules behind the search input row: how wide the query field and hint may be, where
 * the glow sits, which field gets focus and how an argument field looks. Text widths come from a
 * fake measurer that gives 10.25 per character for the strings used here, which makes the expected
 * numbers exact. The rules build on each other: the caret report feeds the glow position, the
 * measured query width feeds the field and the hint, and an argument's stored or default value
 * decides where focus goes. Most tests walk a table of cases and print the failing row's input or
 * name.
 */
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "LauncherFeature/Scene/InlineArgumentField.hpp"
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"
#include "LauncherFeature/Scene/LauncherSearchTextMetrics.hpp"
#include "LauncherFeature/Scene/SearchCaretObserver.hpp"

#include "FakeTextMeasurer.hpp"
#include "SceneCommands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Shared by the tests in this file. Changing its width per character would shift most expected
// widths below.
const FakeTextMeasurer measurer;

LauncherInlineArgument argument(const std::string& name, bool required, std::optional<std::string> defaultValue = {},
                                const std::string& placeholder = "") {
    // The values are matched by position, so their order must follow LauncherInlineArgument. Tests
    // that use several arguments give them different names and then use the resulting ids to tell
    // them apart.
    return {"ext:run", name, "Title " + name, placeholder, std::move(defaultValue), required, false};
}

} // namespace

TEST(LauncherSearchInputRowTests, SearchTextWidthRoundsUpTheQueryFontsWidth) {
    EXPECT_EQ(LauncherSearchTextMetrics::searchTextWidth(measurer, "abc"), 31); // 30.75
    EXPECT_EQ(LauncherSearchTextMetrics::searchTextWidth(measurer, "abcd"), 41);
    EXPECT_EQ(LauncherSearchTextMetrics::searchTextWidth(measurer, ""), 0);
}

TEST(LauncherSearchInputRowTests, QueryFieldShrinksToItsTextOnlyBesideArguments) {
    struct Case {
        std::string query;
        bool hasArguments;
        std::optional<double> width;
    };
    // An empty optional means no fixed width, which is the answer whenever there are no arguments.
    // Otherwise the trimmed text is measured, rounded up, given 10 extra and held between 40 and
    // 260. Forty characters measure 410, so 420 is cut to 260.
    const std::vector<Case> cases = {
        {"anything", false, std::nullopt},
        {"", true, 40},                    // a single space, 11 + 10, raised to the minimum
        {"  \n", true, 40},                // trimmed to nothing
        {"abcdef", true, 72},              // 61.5 rounds to 62, plus 10
        {" abcdef ", true, 72},            // measured trimmed
        {std::string(40, 'x'), true, 260}, // capped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSearchTextMetrics::inlineArgumentQueryFieldWidth(measurer, c.query, c.hasArguments), c.width)
            << '"' << c.query << '"';
    }
}

TEST(LauncherSearchInputRowTests, GlowFollowsTheCaretElseTheMeasuredText) {
    struct Case {
        double caretX;
        std::string query;
        double glowX;
    };
    // A negative caret means no report, so the measured width is used: "abc" gives 31 + 1 = 32.
    // Empty text gives 0 and not 1. A caret at 0 or more is moved 1 to the left and stopped at 0,
    // so 0 must not be taken for a missing report.
    const std::vector<Case> cases = {
        {-1, "", 0},     // no report yet, empty query
        {-1, "abc", 32}, // no report yet: end of the measured text plus 1
        {0, "abc", 0},   // a report of 0 stays at 0
        {0.5, "abc", 0}, // never left of the query area
        {57, "abc", 56}, // 1 point left of the caret
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSearchInputRow::glowX(measurer, c.caretX, c.query), c.glowX) << c.caretX << " " << c.query;
    }
}

TEST(LauncherSearchInputRowTests, HintFollowsTheMeasuredQueryUnlessTheAnswerIsTracking) {
    // The hint begins 5 past the rounded text width: 31 + 5 = 36.
    EXPECT_EQ(LauncherSearchInputRow::hintOffset(measurer, "abc"), 36);
    EXPECT_TRUE(LauncherSearchInputRow::showsHint(calculatorCommand()));
    EXPECT_FALSE(LauncherSearchInputRow::showsHint(trackingCommand("tracking:1", "1Z")));
    EXPECT_FALSE(LauncherSearchInputRow::showsHint(std::nullopt));
}

TEST(LauncherSearchInputRowTests, HintStaysInsideTheQueryAreaOrIsNotDrawn) {
    struct Case {
        const char* name;
        double areaWidth, offset, natural, width;
    };
    // The room is the area width less the offset, and the hint gets the smaller of that and its
    // natural width. A hint that must be cut needs at least 44: offset 456 leaves exactly 44 and
    // is drawn, while 460 leaves 40 and gives 0. A natural width of 30 fits whole into 30, so the
    // minimum does not apply to it.
    const Case cases[] = {
        {"room to spare", 500, 60, 80, 80},
        {"cut at the area's end", 500, 400, 180, 100},
        {"just the minimum left", 500, 456, 180, 44},
        {"too little left for a value and its ellipsis", 500, 460, 180, 0},
        {"a short hint that fits a small room", 500, 470, 30, 30},
        {"the query runs past the area", 500, 620, 80, 0},
    };
    for (const auto& c : cases) {
        const double width = LauncherSearchInputRow::hintWidth(c.areaWidth, c.offset, c.natural);
        EXPECT_DOUBLE_EQ(width, c.width) << c.name;
        // When the query already ends past the area, the bound becomes the offset itself, so only
        // a width of 0 passes.
        EXPECT_LE(c.offset + width, std::max(c.areaWidth, c.offset)) << c.name;
    }
}

TEST(LauncherSearchInputRowTests, ArgumentValueIsStoredElseDefaultElseEmpty) {
    const auto withDefault = argument("a", false, "fallback");
    const auto bare = argument("b", false);
    // Values are keyed by argument id, so the entry for the first argument must not leak into the
    // second.
    const std::map<std::string, std::string> values = {{withDefault.id, "typed"}};
    EXPECT_EQ(LauncherSearchInputRow::argumentValue(withDefault, values), "typed");
    EXPECT_EQ(LauncherSearchInputRow::argumentValue(withDefault, {}), "fallback");
    EXPECT_EQ(LauncherSearchInputRow::argumentValue(bare, values), "");
}

TEST(LauncherSearchInputRowTests, FocusGoesToTheFirstBlankRequiredArgumentOnlyForKeyboardSelections) {
    using Target = LauncherSearchInputRow::FocusTarget;
    const auto optionalEmpty = argument("first", false);
    const auto requiredDefaulted = argument("second", true, "  set ");
    // A default made only of spaces counts as blank, while "  set " above counts as filled.
    const auto requiredBlank = argument("third", true, " ");
    struct Case {
        const char* name;
        std::vector<LauncherInlineArgument> arguments;
        std::map<std::string, std::string> values;
        SelectionSource source;
        // An empty optional means focus stays where it is. A Target without an id means the query
        // field, so the two must not be mixed up.
        std::optional<Target> target;
    };
    // For a keyboard selection, focus goes to the first required argument whose value is blank, or
    // else to the first argument. A stored value hides the default even when it is blank, so " "
    // over "  set " makes that argument the target. Without arguments the source is not
    // considered.
    const std::vector<Case> cases = {
        {"no required argument blank: the first",
         {optionalEmpty, requiredDefaulted},
         {},
         SelectionSource::keyboard,
         Target{optionalEmpty.id}},
        {"a blank required argument wins",
         {optionalEmpty, requiredDefaulted, requiredBlank},
         {},
         SelectionSource::keyboard,
         Target{requiredBlank.id}},
        {"a typed value fills it",
         {optionalEmpty, requiredBlank},
         {{requiredBlank.id, "x"}},
         SelectionSource::keyboard,
         Target{optionalEmpty.id}},
        {"a stored blank value is blank",
         {optionalEmpty, requiredDefaulted},
         {{requiredDefaulted.id, " "}},
         SelectionSource::keyboard,
         Target{requiredDefaulted.id}},
        {"a mouse selection leaves focus",
         {optionalEmpty, requiredDefaulted},
         {},
         SelectionSource::mouse,
         std::nullopt},
        {"typing leaves focus", {requiredBlank}, {}, SelectionSource::query, std::nullopt},
        {"no arguments: the query field, whatever the source", {}, {}, SelectionSource::mouse, Target{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSearchInputRow::focusTarget(c.arguments, c.values, c.source), c.target) << c.name;
    }
}

TEST(LauncherSearchInputRowTests, CollapsingNewlinesJoinsEachRunOfBreaksWithOneSpace) {
    struct Case {
        std::string text;
        std::string collapsed;
    };
    // A run of breaks becomes one space, and "\r\n" is one run. Ordinary spaces are kept as they
    // are, and nothing is trimmed at either end.
    const std::vector<Case> cases = {
        {"fire\nfox", "fire fox"},
        {"a\n\nb", "a b"},
        {"one\r\ntwo\u2028three", "one two three"},
        {"line\n", "line "},
        {"\n\nlead", " lead"},
        {"\n", " "},
        {"no  breaks ", "no  breaks "},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collapsingNewlines(c.text), c.collapsed) << c.text;
    }
}

TEST(LauncherSearchInputRowTests, CaretReportFallsBackToTheMeasuredText) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        bool isActive;
        std::optional<double> caretX;
        std::string text;
        double reported;
    };
    // An answer of -1 is the "no report" value that glowX replaces with the measured text. A caret
    // that is not finite is replaced here already: "abc" gives 31 + 1 = 32, while empty text gives
    // -1. Finite positions left of the area are raised to 0.
    const std::vector<Case> cases = {
        {"inactive", false, 40, "abc", -1},
        {"no caret", true, std::nullopt, "abc", -1},
        {"not finite, empty text", true, nan, "", -1},
        {"not finite", true, infinity, "abc", 32},
        {"left of the area", true, -3, "abc", 0},
        {"inside", true, 12.5, "abc", 12.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchCaretObserver::reportedCaretX(c.isActive, c.caretX, measurer, c.text), c.reported) << c.name;
    }
}

TEST(LauncherSearchInputRowTests, ArgumentFieldPromptAndLook) {
    // The placeholder is trimmed, and a blank one gives way to the title.
    EXPECT_EQ(InlineArgumentField::prompt(argument("a", false, {}, "   ")), "Title a");
    EXPECT_EQ(InlineArgumentField::prompt(argument("a", false, {}, " City ")), "City");
    EXPECT_EQ(InlineArgumentField::metrics(true),
              (InlineArgumentField::Metrics{.fontSize = 18, .horizontalPadding = 10, .width = 44, .height = 28}));
    EXPECT_EQ(InlineArgumentField::metrics(false),
              (InlineArgumentField::Metrics{.fontSize = 17, .horizontalPadding = 9, .width = 126, .height = 28}));
    EXPECT_EQ(InlineArgumentField::border(true), (InlineArgumentField::Border{.opacity = 0.72, .lineWidth = 1.5}));
    EXPECT_EQ(InlineArgumentField::border(false), InlineArgumentField::Border{});
}

TEST(LauncherSearchInputRowTests, ACompactFieldWidensToShowItsTextUpToARegularOne) {
    const struct {
        bool compact;
        double textWidth, width;
    } cases[] = {
        {true, 10, 44},   // its own width is room enough
        {true, 52, 72},   // the prompt whole, with the padding either side
        {true, 400, 126}, // a regular field's width at most
        {false, 10, 126}, {false, 400, 126},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InlineArgumentField::width(c.compact, c.textWidth), c.width) << c.textWidth;
    }
}

TEST(LauncherSearchInputRowTests, TabWalksTheQueryAndTheArgumentFieldsAndLeavesAtEitherEnd) {
    const std::vector<LauncherInlineArgument> arguments = {argument("a", true), argument("b", false)};
    const std::optional<std::string> a = arguments[0].id;
    const std::optional<std::string> b = arguments[1].id;
    // Left empty on purpose: a missing id stands for the query field in this walk.
    const std::optional<std::string> query;
    // Wraps the id twice, so that moving to the query, a target without an id, differs from
    // leaving the row, which is no target at all.
    const auto to = [](std::optional<std::string> id) {
        return std::optional(LauncherSearchInputRow::FocusTarget{std::move(id)});
    };
    const struct {
        std::optional<std::string> focused;
        bool backward;
        std::optional<LauncherSearchInputRow::FocusTarget> next;
    } cases[] = {
        {query, false, to(a)}, {a, false, to(b)},           {b, false, std::nullopt}, {b, true, to(a)},
        {a, true, to(query)},  {query, true, std::nullopt}, {"gone", false, to(a)}, // an argument no longer shown
                                                                                    // counts as the query field
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSearchInputRow::fieldAfter(arguments, c.focused, c.backward), c.next)
            << c.focused.value_or("query") << (c.backward ? " backward" : " forward");
    }
    // The query is then the only field, so Tab leaves the row at once.
    EXPECT_EQ(LauncherSearchInputRow::fieldAfter({}, std::nullopt, false), std::nullopt) << "no arguments";
}
