/*
 * Checks how keyboard shortcuts are read from text, compared, shown as labels and matched to
 * pressed keys. A shortcut keeps its modifiers twice, as a set for comparison and in written
 * order, next to one key. Text comes in through parse(), through fromNames() with separate
 * modifier and key names, or as a literal; labels() and displayText() give the wording to show.
 * Command with backward delete is a special case whose stored and pressed forms differ, and
 * pressedForm() and fromPressed() translate between them.
 */
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using Modifier = LauncherKeyboardShortcut::Modifier;
using Key = LauncherKeyboardShortcut::Key;

namespace {

// The text must already be in the stored form, lower-cased and composed, as the key is built
// directly and not parsed.
Key character(std::string text) {
    return Key(Key::Character{std::move(text)});
}

std::size_t hashOf(const LauncherKeyboardShortcut& shortcut) {
    return std::hash<LauncherKeyboardShortcut>{}(shortcut);
}

// A row that parses must also give a key, since the loop dereferences it once the shortcut is
// found to be present. For a row that does not parse, key and labels are not looked at.
struct ParseCase {
    std::string text;
    std::optional<std::vector<Modifier>> ordered; // none: does not parse
    std::optional<Key> key;
    std::vector<std::string> labels;
};

} // namespace

TEST(LauncherKeyboardShortcutTests, ParsesWrittenShortcuts) {
    // Labels rename the modifiers and put them in a fixed order: command shows as Ctrl, option as
    // Alt, shift as Shift and control as Super. So "ctrl alt backspace" shows Alt, Super,
    // Backspace. Letter keys are stored lower-cased and shown upper-cased, which turns a sharp s
    // into SS. A repeated modifier is kept once.
    const std::vector<ParseCase> cases = {
        {"Return", std::vector<Modifier>{}, Key::Named::returnKey, {"Return"}},
        {"Shift Cmd C", std::vector{Modifier::shift, Modifier::command}, character("c"), {"Ctrl", "Shift", "C"}},
        {"cmd shift c", std::vector{Modifier::command, Modifier::shift}, character("c"), {"Ctrl", "Shift", "C"}},
        {"cmd+shift+k", std::vector{Modifier::command, Modifier::shift}, character("k"), {"Ctrl", "Shift", "K"}},
        {"shift +", std::vector{Modifier::shift}, character("+"), {"Shift", "+"}},
        {"ctrl alt backspace",
         std::vector{Modifier::control, Modifier::option},
         Key::Named::deleteBackward,
         {"Alt", "Super", "Backspace"}},
        {"Option Cmd C", std::vector{Modifier::option, Modifier::command}, character("c"), {"Ctrl", "Alt", "C"}},
        {"control option shift command Delete",
         std::vector{Modifier::control, Modifier::option, Modifier::shift, Modifier::command},
         Key::Named::deleteBackward,
         {"Ctrl", "Alt", "Shift", "Super", "Backspace"}},
        {"cmd cmd k", std::vector{Modifier::command}, character("k"), {"Ctrl", "K"}},
        {"windows alt Esc",
         std::vector{Modifier::command, Modifier::option},
         Key::Named::escape,
         {"Ctrl", "Alt", "Escape"}},
        {"Cmd \u00df", std::vector{Modifier::command}, character("\u00df"), {"Ctrl", "SS"}},
        {"Cmd \u00c9", std::vector{Modifier::command}, character("\u00e9"), {"Ctrl", "\u00c9"}},
        {"\tCmd\n,\n", std::vector{Modifier::command}, character(","), {"Ctrl", ","}},
        {"Cmd + K", std::nullopt, std::nullopt, {}}, // "+" is a word here, and not a modifier
        {"cmd", std::nullopt, std::nullopt, {}},     // three characters, not a key name
        {"cmd ab", std::nullopt, std::nullopt, {}},
        {"", std::nullopt, std::nullopt, {}},
        {" \n ", std::nullopt, std::nullopt, {}},
        {"shift page up", std::nullopt, std::nullopt, {}}, // "page" is not a modifier
        {"hyper k", std::nullopt, std::nullopt, {}},
    };
    for (const auto& item : cases) {
        const auto shortcut = LauncherKeyboardShortcut::parse(item.text);
        // A mismatch ends the test here, before an empty optional could be dereferenced below.
        ASSERT_EQ(shortcut.has_value(), item.ordered.has_value()) << "\"" << item.text << "\"";
        if (!shortcut) {
            continue;
        }
        EXPECT_EQ(shortcut->orderedModifiers, *item.ordered) << item.text;
        // The set is built from the expected list, so it drops the order that the line above
        // checks.
        EXPECT_EQ(shortcut->modifiers, std::set<Modifier>(item.ordered->begin(), item.ordered->end())) << item.text;
        EXPECT_EQ(shortcut->key, *item.key) << item.text;
        EXPECT_EQ(shortcut->labels(), item.labels) << item.text;
    }
}

TEST(LauncherKeyboardShortcutTests, CommandDeleteIsPressedAndShownAsShiftDelete) {
    const std::vector<std::string> commandNames = {"cmd"};
    struct Case {
        const char* name;
        std::optional<LauncherKeyboardShortcut> shortcut;
        std::vector<std::string> labels;
    };
    // Command alone with backward delete shows as Shift Delete, whether it came from parse() or
    // fromNames(). Adding Shift, or using the forward delete key, falls back to the usual labels.
    const std::vector<Case> cases = {
        {"Cmd Delete", LauncherKeyboardShortcut::parse("Cmd Delete"), {"Shift", "Delete"}},
        {"cmd+backspace", LauncherKeyboardShortcut::parse("cmd+backspace"), {"Shift", "Delete"}},
        {"names cmd, backspace", LauncherKeyboardShortcut::fromNames(commandNames, "backspace"), {"Shift", "Delete"}},
        {"Cmd Shift Delete", LauncherKeyboardShortcut::parse("Cmd Shift Delete"), {"Ctrl", "Shift", "Backspace"}},
        {"Cmd ForwardDelete", LauncherKeyboardShortcut::parse("Cmd ForwardDelete"), {"Ctrl", "Delete"}},
    };
    for (const auto& item : cases) {
        ASSERT_TRUE(item.shortcut) << item.name;
        EXPECT_EQ(item.shortcut->labels(), item.labels) << item.name;
    }
    // Stored and compared as written; only the key pressed for it differs.
    const LauncherKeyboardShortcut remove("Cmd Delete");
    // The stored modifier is still command, although the label and the pressed form say Shift.
    EXPECT_EQ(remove.modifiers, std::set{Modifier::command});
    EXPECT_EQ(remove.key, Key(Key::Named::deleteBackward));
    EXPECT_EQ(remove.displayText(), "Shift Delete");
    EXPECT_EQ(remove.pressedForm(), LauncherKeyboardShortcut({Modifier::shift}, Key::Named::deleteForward));

    // The left side is what was pressed and the right side the shortcut it stands for. Shift with
    // forward delete means the stored Cmd Delete, command with either delete key means no
    // shortcut, and the other presses come back unchanged.
    const std::vector<std::pair<LauncherKeyboardShortcut, std::optional<LauncherKeyboardShortcut>>> presses = {
        {LauncherKeyboardShortcut({Modifier::shift}, Key::Named::deleteForward), remove},
        {LauncherKeyboardShortcut({Modifier::command}, Key::Named::deleteBackward), std::nullopt},
        {LauncherKeyboardShortcut({Modifier::command}, Key::Named::deleteForward), std::nullopt},
        {LauncherKeyboardShortcut({Modifier::option}, Key::Named::deleteBackward),
         LauncherKeyboardShortcut({Modifier::option}, Key::Named::deleteBackward)},
        {LauncherKeyboardShortcut({Modifier::command}, character("k")),
         LauncherKeyboardShortcut({Modifier::command}, character("k"))},
    };
    for (const auto& [pressed, meaning] : presses) {
        EXPECT_EQ(LauncherKeyboardShortcut::fromPressed(pressed), meaning) << pressed.displayText();
    }
}

TEST(LauncherKeyboardShortcutTests, WrittenOrderTakesNoPartInEqualityOrHash) {
    const auto shiftFirst = LauncherKeyboardShortcut::parse("Shift Cmd C");
    const auto commandFirst = LauncherKeyboardShortcut::parse("cmd shift c");
    ASSERT_TRUE(shiftFirst && commandFirst);
    EXPECT_EQ(*shiftFirst, *commandFirst);
    EXPECT_EQ(hashOf(*shiftFirst), hashOf(*commandFirst));
    // Written as Shift Cmd, it is shown as Ctrl Shift, in label order.
    EXPECT_EQ(shiftFirst->displayText(), "Ctrl Shift C");

    EXPECT_NE(*shiftFirst, LauncherKeyboardShortcut({Modifier::command}, character("c")));
    EXPECT_NE(*shiftFirst, LauncherKeyboardShortcut({Modifier::command, Modifier::shift}, character("v")));
    // returnKey and enter are distinct keys and do not match each other.
    EXPECT_NE(LauncherKeyboardShortcut({}, Key::Named::returnKey), LauncherKeyboardShortcut({}, Key::Named::enter));
}

TEST(LauncherKeyboardShortcutTests, ParsesKeyNames) {
    // Key names ignore case, outer whitespace and inner spaces, so "Page Up" is accepted here,
    // whereas parse() splits "shift page up" at its spaces and rejects it. A lone character of
    // several code points, such as the thumb with its skin tone, still counts as one.
    const std::vector<std::pair<std::string, std::optional<Key>>> cases = {
        {"Page Up", Key::Named::pageUp},
        {"  pagedown\n", Key::Named::pageDown},
        {"Forward Delete", Key::Named::deleteForward},
        {"deleteforward", Key::Named::deleteForward},
        {"Backspace", Key::Named::deleteBackward},
        {"ArrowLeft", Key::Named::arrowLeft},
        {"spacebar", Key::Named::space},
        {"ESC", Key::Named::escape},
        {"End", Key::Named::end},
        {"K", character("k")},
        {"E\u0301", character("\u00e9")}, // one character of two scalars, composed
        {"\U0001F44D\U0001F3FD", character("\U0001F44D\U0001F3FD")},
        {"ab", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"page\tup", std::nullopt}, // only spaces are removed inside
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(LauncherKeyboardShortcut::parseKey(name), key) << "\"" << name << "\"";
    }
}

TEST(LauncherKeyboardShortcutTests, BuildsFromModifierNamesAndAKeyName) {
    // The names match regardless of case, and the second shift is dropped, which leaves command
    // and shift in the order given.
    const std::vector<std::string> names = {"cmd", "Shift", "shift"};
    const auto shortcut = LauncherKeyboardShortcut::fromNames(names, " Page Up ");
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->orderedModifiers, (std::vector{Modifier::command, Modifier::shift}));
    EXPECT_EQ(shortcut->key, Key(Key::Named::pageUp));
    EXPECT_EQ(shortcut->labels(), (std::vector<std::string>{"Ctrl", "Shift", "PageUp"}));

    const std::vector<std::string> padded = {" cmd"};
    EXPECT_FALSE(LauncherKeyboardShortcut::fromNames(padded, "k")); // modifier names are not trimmed
    const std::vector<std::string> unknown = {"meta"};
    EXPECT_FALSE(LauncherKeyboardShortcut::fromNames(unknown, "k"));
    // Inner spaces are dropped, which leaves "returnkey", and that is not a key name.
    EXPECT_FALSE(LauncherKeyboardShortcut::fromNames({}, "return key"));
    EXPECT_TRUE(LauncherKeyboardShortcut::fromNames({}, "Return"));
}

TEST(LauncherKeyboardShortcutTests, EveryShortcutTheProgramWritesParses) {
    // The literals the launcher writes; each also builds through the checked literal form.
    const std::vector<LauncherKeyboardShortcut::Literal> literals = {
        "Return",    "Space",      "Left",       "Right",       "Cmd K",        "Cmd ,",       "Cmd C", "Cmd Left",
        "Cmd Right", "Cmd Return", "Cmd Delete", "Shift Cmd C", "Option Cmd C", "Cmd Shift M", "Cmd+O",
    };
    for (const auto& literal : literals) {
        const auto parsed = LauncherKeyboardShortcut::parse(literal.text());
        ASSERT_TRUE(parsed) << literal.text();
        // Building from the literal and parsing its text must lead to the same shortcut.
        EXPECT_EQ(LauncherKeyboardShortcut(literal), *parsed);
    }
    EXPECT_EQ(LauncherKeyboardShortcut("Shift Cmd C").labels(), (std::vector<std::string>{"Ctrl", "Shift", "C"}));
}

TEST(LauncherKeyboardShortcutTests, CompileTimeCheckAgreesWithTheParser) {
    // These texts are ASCII, which the agreement depends on: parse() accepts an accented letter as
    // a key, while isValidLiteral() rejects it, as the last static_assert shows.
    const std::vector<std::string> texts = {
        "Return",
        "Shift Cmd C",
        "cmd+shift+k",
        "shift +",
        "Cmd + K",
        "cmd",
        "cmd ab",
        "",
        "  ",
        "shift page up",
        "ctrl alt backspace",
        "cmd cmd k",
        "+",
        "a+b",
        "CMD+ +",
        "Esc",
        "cmd\tk",
        "meta k",
        "+k",
        "k+",
        "cmd+",
        "option windows control Tab",
    };
    for (const auto& text : texts) {
        EXPECT_EQ(LauncherKeyboardShortcut::isValidLiteral(text), LauncherKeyboardShortcut::parse(text).has_value())
            << "\"" << text << "\"";
    }
    // These are evaluated while compiling, so a wrong result stops the build rather than failing
    // the test run.
    static_assert(LauncherKeyboardShortcut::isValidLiteral("Option Cmd C"));
    static_assert(!LauncherKeyboardShortcut::isValidLiteral("Cmd + K"));
    static_assert(!LauncherKeyboardShortcut::isValidLiteral("Cmd \xc3\xa9")); // literals are ASCII
}
