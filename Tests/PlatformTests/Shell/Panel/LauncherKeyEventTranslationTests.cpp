/*
 * Table tests for the two steps that turn a key press into something the launcher can act on. The
 * last test covers the first step, from a Qt key event to a LauncherKeyPress; the others start
 * from such a press and check the intent and the shortcut candidates derived from it. Qt's Control
 * arrives as command, Alt as option and Meta as control, which is why the tables say command where
 * the row names say Ctrl.
 */
#include "LauncherFeature/Panel/LauncherKeyEventTranslation.hpp"
#include "LauncherFeature/Panel/LauncherKeyPress.hpp"
#include "Platform/Shell/Panel/QtLauncherKeyPress.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::qtGuiTestApplication;
namespace Intents = LauncherKeyIntents;
using Modifier = LauncherKeyboardShortcut::Modifier;
using Named = LauncherKeyboardShortcut::Key::Named;
using Character = LauncherKeyboardShortcut::Key::Character;

namespace {

// A press of a key known by name, with both texts left empty and no auto-repeat.
LauncherKeyPress named(Named key, std::set<Modifier> modifiers = {}) {
    return {key, std::move(modifiers), "", "", false};
}

// A press known by its text. The first text is what the key gives without modifiers, the last what
// was really typed; left out, it equals the first. So typed("5", {command, option}, "[") keeps
// both "5" and "[", while typed("c") holds "c" twice.
LauncherKeyPress typed(std::string ignoringModifiers, std::set<Modifier> modifiers = {}, std::string characters = "") {
    // ignoringModifiers is copied here, not moved, because the next member may need it again.
    return {std::nullopt, std::move(modifiers), ignoringModifiers,
            characters.empty() ? ignoringModifiers : std::move(characters), false};
}

TEST(LauncherKeyEventTranslationTests, TranslatesKeysIntoIntents) {
    struct Case {
        const char* name;
        LauncherKeyPress press;
        // No value means that the press has no launcher meaning, as for plain letters.
        std::optional<LauncherKeyIntent> intent;
    };
    const auto command = Modifier::command;
    const auto shift = Modifier::shift;
    // Digits count from one on the keyboard and from zero in the intent, so Ctrl+1 gives 0 and
    // Ctrl+9 gives 8, while Ctrl+0 gives nothing. Modifiers are matched strictly for some keys and
    // loosely for others: Ctrl+Shift+Return and Ctrl+Shift+Right mean nothing, yet Escape cancels
    // with Ctrl and Shift held and Down still moves with Shift. Left and Right seek by 10, by 30
    // with Shift, and change track with Ctrl.
    const std::vector<Case> cases = {
        {"Ctrl+C", typed("c", {command}), Intents::Copy{}},
        {"Ctrl+K", typed("k", {command}), Intents::OpenActions{}},
        {"Ctrl+,", typed(",", {command}), Intents::OpenSettings{}},
        {"Ctrl+1", typed("1", {command}), Intents::ExecuteVisibleCommand{0}},
        {"Ctrl+9", typed("9", {command}), Intents::ExecuteVisibleCommand{8}},
        {"Ctrl+0", typed("0", {command}), std::nullopt},
        {"Ctrl+Z", typed("z", {command}), std::nullopt},
        {"plain c", typed("c"), std::nullopt},
        {"Return", named(Named::returnKey), Intents::Confirm{}},
        {"keypad Enter", named(Named::enter), Intents::Confirm{}},
        {"Ctrl+Return", named(Named::returnKey, {command}), Intents::Confirm{}},
        {"Shift+Return", named(Named::returnKey, {shift}), Intents::InsertLineBreak{}},
        {"Shift+Enter", named(Named::enter, {shift}), Intents::InsertLineBreak{}},
        {"Ctrl+Shift+Return", named(Named::returnKey, {command, shift}), std::nullopt},
        {"Alt+Return", named(Named::returnKey, {Modifier::option}), std::nullopt},
        {"Tab", named(Named::tab), Intents::MoveFocus{false}},
        {"Shift+Tab", named(Named::tab, {shift}), Intents::MoveFocus{true}},
        {"Space", named(Named::space), Intents::MediaPlayPause{}},
        {"Shift+Space", named(Named::space, {shift}), std::nullopt},
        {"Backspace", named(Named::deleteBackward), std::nullopt},
        {"Ctrl+Backspace deletes a word", named(Named::deleteBackward, {command}), std::nullopt},
        {"Ctrl+Delete deletes a word", named(Named::deleteForward, {command}), std::nullopt},
        {"Shift+Delete", named(Named::deleteForward, {shift}), Intents::Remove{}},
        {"Shift+Backspace", named(Named::deleteBackward, {shift}), std::nullopt},
        {"Ctrl+Shift+Delete", named(Named::deleteForward, {command, shift}), std::nullopt},
        {"Escape", named(Named::escape, {command, shift}), Intents::Cancel{}},
        {"Page Up", named(Named::pageUp), Intents::MoveSelection{-5}},
        {"Page Down", named(Named::pageDown), Intents::MoveSelection{5}},
        {"Up", named(Named::arrowUp), Intents::MoveSelection{-1}},
        {"Down", named(Named::arrowDown, {shift}), Intents::MoveSelection{1}},
        {"Left", named(Named::arrowLeft), Intents::MediaSeek{-10}},
        {"Right", named(Named::arrowRight), Intents::MediaSeek{10}},
        {"Shift+Left", named(Named::arrowLeft, {shift}), Intents::MediaSeek{-30}},
        {"Shift+Right", named(Named::arrowRight, {shift}), Intents::MediaSeek{30}},
        {"Ctrl+Left", named(Named::arrowLeft, {command}),
         Intents::MediaTrack{MediaPlaybackTrackChangeDirection::previous}},
        {"Ctrl+Right", named(Named::arrowRight, {command}),
         Intents::MediaTrack{MediaPlaybackTrackChangeDirection::next}},
        {"Ctrl+Shift+Right", named(Named::arrowRight, {command, shift}), std::nullopt},
        {"Home", named(Named::home), std::nullopt},
    };
    for (const auto& item : cases) {
        // A failed row is reported by name and the loop goes on, so one run shows every row that
        // broke.
        EXPECT_EQ(LauncherKeyEventTranslation::keyIntent(item.press), item.intent) << item.name;
    }
}

TEST(LauncherKeyEventTranslationTests, OffersTheTypedPunctuationAsASecondShortcut) {
    struct Case {
        const char* name;
        LauncherKeyPress press;
        std::vector<LauncherKeyboardShortcut> candidates;
    };
    const auto command = Modifier::command;
    const auto option = Modifier::option;
    const auto shift = Modifier::shift;
    // The first candidate is the key with all its modifiers. A second one follows when the press
    // typed a different punctuation character: Ctrl+Alt+5 typing "[" also offers Ctrl+[, with Alt
    // dropped because it was spent on producing the character. A capital K is no punctuation and
    // adds nothing, nor does a "[" typed by the "[" key itself. Ctrl+Backspace and Ctrl+Delete
    // offer no candidate, which leaves them to delete words, and Shift+Delete is offered as "Cmd
    // Delete".
    const std::vector<Case> cases = {
        {"Ctrl+Alt+5 typing [",
         typed("5", {command, option}, "["),
         {LauncherKeyboardShortcut({command, option}, Character{"5"}),
          LauncherKeyboardShortcut({command}, Character{"["})}},
        {"Ctrl+Shift+/ typing ?",
         typed("/", {shift, command}, "?"),
         {LauncherKeyboardShortcut({command, shift}, Character{"/"}),
          LauncherKeyboardShortcut({command}, Character{"?"})}},
        {"Ctrl+Shift+K",
         typed("k", {command, shift}, "K"),
         {LauncherKeyboardShortcut({command, shift}, Character{"k"})}},
        {"Ctrl+Alt+[ typing [",
         typed("[", {command, option}),
         {LauncherKeyboardShortcut({command, option}, Character{"["})}},
        {"Super+Return",
         named(Named::returnKey, {Modifier::control}),
         {LauncherKeyboardShortcut({Modifier::control}, Named::returnKey)}},
        {"a key that types nothing", typed(""), {}},
        {"Shift+Delete", named(Named::deleteForward, {shift}), {LauncherKeyboardShortcut("Cmd Delete")}},
        {"Ctrl+Backspace", named(Named::deleteBackward, {command}), {}},
        {"Ctrl+Delete", named(Named::deleteForward, {command}), {}},
        {"Alt+Backspace",
         named(Named::deleteBackward, {option}),
         {LauncherKeyboardShortcut({option}, Named::deleteBackward)}},
    };
    for (const auto& item : cases) {
        const auto candidates = LauncherKeyEventTranslation::shortcutCandidates(item.press);
        EXPECT_EQ(candidates, item.candidates) << item.name;
        // The order of the modifiers is checked apart from equality: the "/" row lists shift
        // before command, yet command must come first. Rows without candidates have no front to
        // compare.
        if (!candidates.empty()) {
            EXPECT_EQ(candidates.front().orderedModifiers, item.candidates.front().orderedModifiers) << item.name;
        }
    }
}

TEST(LauncherKeyEventTranslationTests, ReadsQtKeyEventsWithTheLinuxModifiers) {
    // Stops the test at once if the Qt application could not be set up.
    ASSERT_NE(qtGuiTestApplication(), nullptr);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        LauncherKeyPress press;
    };
    // Raw event data is tidied on the way: Ctrl+C carries the control character 0x03 as its text
    // but must read as "c", Backtab becomes Tab with Shift, and the keypad modifier is dropped
    // because Enter already has a name of its own. Named keys lose their text, such as the "\r" of
    // Enter, except Space, which keeps " ".
    const std::vector<Case> cases = {
        {"Ctrl+C",
         Qt::Key_C,
         Qt::ControlModifier,
         QStringLiteral("\x03"),
         false,
         {std::nullopt, {Modifier::command}, "c", "c", false}},
        {"Shift+Tab",
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         QString(),
         false,
         {Named::tab, {Modifier::shift}, "", "", false}},
        {"keypad Enter",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         QStringLiteral("\r"),
         false,
         {Named::enter, {}, "", "", false}},
        {"Alt+Super+Right held",
         Qt::Key_Right,
         Qt::AltModifier | Qt::MetaModifier,
         QString(),
         true,
         {Named::arrowRight, {Modifier::option, Modifier::control}, "", "", true}},
        {"Shift+?",
         Qt::Key_Question,
         Qt::ShiftModifier,
         QStringLiteral("?"),
         false,
         {std::nullopt, {Modifier::shift}, "?", "?", false}},
        {"Space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false, {Named::space, {}, " ", " ", false}},
    };
    for (const auto& item : cases) {
        // The event is built by hand and passed straight to the translation, so no window, focus
        // or keyboard layout has a say in the result.
        const QKeyEvent event(QEvent::KeyPress, item.key, item.modifiers, item.text, item.autoRepeat);
        EXPECT_EQ(launcherKeyPress(event), item.press) << item.name;
    }
}

} // namespace
