/*
 * Checks which actions a command form offers in the palette, which of them counts as its
 * submission and which pressed shortcut finds an action. Both tests work from one constant form
 * without actions of its own. The second copies that form before adding to it, so the first still
 * sees it bare.
 */
#include "LauncherFeature/Interaction/LauncherCommandFormActions.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrovane;
using Shortcut = LauncherKeyboardShortcut;

namespace {

const CommandFormDocument saveForm{.id = "save", .submitTitle = "Save", .submitAction = CommandAction::Noop{"save"}};

TEST(LauncherCommandFormActionsTests, AFormThatNamesNoActionsOffersItsSubmissionAlone) {
    const auto offered = LauncherCommandFormActions::paletteActions(saveForm);
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(offered[0].title, "Save");
    EXPECT_EQ(offered[0].commandAction, CommandAction(CommandAction::Noop{"save"}));
    EXPECT_TRUE(LauncherCommandFormActions::submits(saveForm, offered[0]));
    EXPECT_FALSE(LauncherCommandFormActions::offers(
        saveForm, LauncherAction{.id = "other", .commandAction = CommandAction::Noop{"other"}}));
}

TEST(LauncherCommandFormActionsTests, OnlyShortcutsWithCtrlAltOrSuperRunFromTheFields) {
    auto form = saveForm;
    for (const char* key : {"Cmd S", "Opt P", "Ctrl K", "Space", "Shift X"}) {
        // The shortcut text doubles as the id, so the action found can be compared directly with
        // the key that was pressed.
        form.actions.push_back(LauncherAction{
            .id = key, .title = key, .shortcut = Shortcut::parse(key), .commandAction = CommandAction::Noop{key}});
    }
    struct Case {
        const char* pressed;
        std::optional<std::string> runs;
    };
    const Case cases[] = {
        {"Cmd S", "Cmd S"},      {"Opt P", "Opt P"},        {"Ctrl K", "Ctrl K"},
        {"Space", std::nullopt}, {"Shift X", std::nullopt}, {"Cmd Q", std::nullopt},
    };
    // Space and Shift X are bound in the form and still find nothing, while Cmd Q finds nothing
    // because no action has it.
    for (const auto& c : cases) {
        const auto found = LauncherCommandFormActions::shortcutAction(form, *Shortcut::parse(c.pressed));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.runs) << c.pressed;
    }
    // Once a form lists actions, its first one is the submission: Cmd S submits, Opt P does not.
    EXPECT_TRUE(LauncherCommandFormActions::submits(form, form.actions[0]));
    EXPECT_FALSE(LauncherCommandFormActions::submits(form, form.actions[1]));
}

} // namespace
