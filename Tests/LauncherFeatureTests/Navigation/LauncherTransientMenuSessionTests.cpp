/*
 * Tests the state behind the launcher's system menu and its action palette by calling the session
 * directly, without executor or provider. A single overlay value tells which menu is open, so
 * opening the palette closes the system menu. Selection is held as an ID and resolved against the
 * visible rows, which a query can narrow in the palette. Shortcuts look through the full action
 * list instead.
 */
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

#include "NavigationTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Modifier = LauncherKeyboardShortcut::Modifier;
using Character = LauncherKeyboardShortcut::Key::Character;

// The action does nothing when run, which is enough because these tests only look at selection,
// filtering and matching.
LauncherAction menuAction(std::string id, std::string title,
                          std::optional<LauncherKeyboardShortcut> shortcut = std::nullopt) {
    return {.id = std::move(id),
            .title = std::move(title),
            .shortcut = std::move(shortcut),
            .commandAction = CommandAction::Noop{""}};
}

// Order matters: opening highlights the first row, and one step down reaches system:quit.
const std::vector<LauncherAction> systemMenu = {menuAction("system:settings", "Settings"),
                                                menuAction("system:quit", "Quit Kestrovane")};
// Only pin has a shortcut, and it stands last so that a step of 2 from copy reaches it.
const std::vector<LauncherAction> palette = {
    menuAction("copy", "Copy Text"), menuAction("open", "Open Link"),
    menuAction("pin", "Pin Entry", LauncherKeyboardShortcut({Modifier::command}, Character{"p"}))};

struct TransientMenuFixture : ::testing::Test {
    LauncherTransientMenuSession session{systemMenu};
};

} // namespace

TEST_F(TransientMenuFixture, OpeningThePaletteClosesTheSystemMenuAndHighlightsTheFirstAction) {
    session.openSystemMenu();
    EXPECT_EQ(session.selectedSystemMenuActionID(), "system:settings");
    session.openActions(palette);
    EXPECT_EQ(session.overlay(), LauncherOverlay::actions);
    EXPECT_EQ(session.selectedSystemMenuActionID(), std::nullopt);
    EXPECT_EQ(session.selectedActionID(), "copy");

    // An empty palette still counts as open. It has nothing to highlight, and stepping must not
    // produce a selection.
    session.openActions({});
    EXPECT_TRUE(session.isActionsOpen());
    EXPECT_EQ(session.selectedActionID(), std::nullopt);
    session.moveActionSelection(1);
    EXPECT_EQ(session.selectedActionID(), std::nullopt);
    EXPECT_EQ(session.selectedAction(), std::nullopt);
}

TEST_F(TransientMenuFixture, FilteringHighlightsTheFirstVisibleActionOnlyWhenTheTextChanges) {
    session.openActions(palette);
    session.setActionQuery("zzz");
    EXPECT_TRUE(session.visibleActions().empty());
    EXPECT_EQ(session.selectedActionID(), std::nullopt);
    EXPECT_EQ(session.selectedAction(), std::nullopt);
    // The text changes from zzz back to empty, so the highlight returns to the first row.
    session.setActionQuery("");
    EXPECT_EQ(session.selectedActionID(), "copy");

    session.moveActionSelection(2);
    // Setting the same text again must keep pin. Treating it as a change would throw away the
    // user's selection.
    session.setActionQuery("");
    EXPECT_EQ(session.selectedActionID(), "pin");
    session.setActionQuery("open");
    EXPECT_EQ(session.selectedActionID(), "open");
}

TEST_F(TransientMenuFixture, SteppingClampsToTheVisibleRows) {
    struct Case {
        std::optional<std::string> selected;
        int step;
        std::optional<std::string> expected;
    };
    // With rows copy, open and pin, open is index 1: 1 + 5 clamps to 2 and 1 - 5 clamps to 0. A
    // missing or unknown ID counts as index 0, so a step of 1 lands on open.
    const Case cases[] = {
        {"open", 5, "pin"}, {"open", -5, "copy"}, {"pin", 1, "pin"}, {std::nullopt, 1, "open"}, {"gone", 1, "open"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(LauncherTransientMenuSession::steppedActionID(testCase.selected, testCase.step, palette),
                  testCase.expected);
    }
    // Without rows there is no index to clamp to, so even a known ID gives no result.
    EXPECT_EQ(LauncherTransientMenuSession::steppedActionID("copy", 1, {}), std::nullopt);

    // A stale id still shows the first visible menuAction highlighted.
    session.openActions(palette);
    session.selectAction("gone");
    EXPECT_EQ(session.selectedAction()->id, "copy");
}

TEST_F(TransientMenuFixture, ClosingOneMenuLeavesTheOtherOpen) {
    session.openSystemMenu();
    session.moveSystemMenuSelection(1);
    // Closing the palette while the system menu is showing must leave that menu and its selection
    // alone.
    session.closeActions();
    EXPECT_TRUE(session.isSystemMenuOpen());
    EXPECT_EQ(session.selectedSystemMenuAction()->id, "system:quit");

    LauncherTransientMenuSession empty({});
    empty.openSystemMenu();
    EXPECT_TRUE(empty.isSystemMenuOpen());
    EXPECT_EQ(empty.selectedSystemMenuActionID(), std::nullopt);

    session.openActions(palette);
    // Closing also empties the palette's actions, so none are left to show or match later.
    session.closeMenus();
    EXPECT_EQ(session.overlay(), LauncherOverlay::none);
    EXPECT_TRUE(session.actions().empty());
}

TEST_F(TransientMenuFixture, ActionsAreReplacedOnlyForThePaletteOfTheSameCommand) {
    session.openSystemMenu();
    // The two IDs are equal, both missing, yet this is refused because the system menu is open and
    // not the palette.
    EXPECT_FALSE(session.replaceActions(palette, std::nullopt, std::nullopt));
    EXPECT_TRUE(session.actions().empty());

    session.openActions({menuAction("old", "Old")});
    EXPECT_FALSE(session.replaceActions(palette, "a", "b"));
    EXPECT_EQ(session.actions().size(), 1u);
    // Two missing IDs count as the same command. The ID old is not among the new actions, so the
    // highlight moves to copy.
    EXPECT_TRUE(session.replaceActions(palette, std::nullopt, std::nullopt));
    EXPECT_EQ(session.actions(), palette);
    EXPECT_EQ(session.selectedActionID(), "copy");
}

TEST_F(TransientMenuFixture, ShortcutsFindHiddenActionsWhileThePaletteIsOpen) {
    const LauncherKeyboardShortcut pin({Modifier::command}, Character{"p"});
    // While the palette is closed, no shortcut matches.
    EXPECT_EQ(session.actionMatchingShortcut(pin), std::nullopt);
    session.openActions(palette);
    // Hides pin from the visible rows, so the match below has to come from the unfiltered actions.
    session.setActionQuery("copy");
    EXPECT_EQ(session.actionMatchingShortcut(pin)->id, "pin");
}

TEST_F(TransientMenuFixture, ContextTitleCutsLongClipboardEntries) {
    // Exactly at the limit, so it is shown whole. One more character, even the multi-byte é, cuts
    // the title to 52 characters plus three dots.
    const std::string fiftyTwo(52, 'x');
    const auto clipboard = [](std::string title) {
        return makeNavigationCommand("clipboard:1", CommandAction::Noop{""}, CommandCategory::clipboard,
                                     std::move(title));
    };
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(clipboard(fiftyTwo), false, std::nullopt), fiftyTwo);
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(clipboard(fiftyTwo + "é"), false, std::nullopt),
              fiftyTwo + "...");
    // Two flags, each made of two code points and taking 8 bytes in UTF-8. Repeating the pair 27
    // times gives 54 flags, and 52 of them are kept: 26 pairs of 16 bytes plus 3 for the dots, 419
    // bytes. Counting bytes or code points would cut much earlier.
    const std::string flags = "🇦🇷🇪🇸";
    std::string longFlags;
    for (int index = 0; index < 27; ++index) {
        longFlags += flags;
    }
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(clipboard(longFlags), false, std::nullopt)->size(),
              26 * flags.size() + 3);
    // At 54 characters this is over the limit, but only clipboard titles are cut.
    const auto app =
        makeNavigationCommand("app", CommandAction::Noop{""}, CommandCategory::applications, fiftyTwo + "yy");
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(app, false, std::nullopt), fiftyTwo + "yy");
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(app, true, "Song"), "Song");
    // With the flag set, the third argument alone decides, and the command's own title is no
    // fallback. With the flag clear, that argument is ignored.
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(app, true, std::nullopt), std::nullopt);
    EXPECT_EQ(LauncherTransientMenuSession::contextTitle(std::nullopt, false, "Song"), std::nullopt);
}
