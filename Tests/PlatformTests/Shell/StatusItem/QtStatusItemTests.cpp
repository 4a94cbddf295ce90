/*
 * Builds a tray menu from a list of entries and checks the QAction objects that come out: their
 * text, whether they are enabled or separators, and what triggering them calls. One item goes
 * through its life in order: setMenu, changes looked up by title, the signals, then detachMenu.
 * The action pointers are copied out once and used to the end, so the checks rely on updates
 * changing the existing actions rather than replacing them.
 */
#include "Platform/Shell/StatusItem/QtStatusItem.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;
using EntryKind = KestrovaneStatusMenuEntry::Kind;

using QtStatusItemTests = QtGuiTest;

TEST_F(QtStatusItemTests, BuildsTheTrayMenuFromItsEntries) {
    QtStatusItem item;
    std::vector<std::string> calls;
    int opened = 0;
    item.setMenu("Kestrovane",
                 {{EntryKind::action, "Open Launcher", "Ctrl+Space", true, [&] { calls.push_back("open"); }},
                  {EntryKind::separator, {}, std::nullopt, true, {}},
                  {EntryKind::statusLine, "Ctrl+Space is active", std::nullopt, false, {}},
                  {EntryKind::action, "Settings", "Ctrl+,", true, [&] { calls.push_back("settings"); }}},
                 [&] { ++opened; });

    const auto actions = item.menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(item.menu()->title(), "Kestrovane");
    // The key column shows what follows the tab, as written; nothing is a key of the menu.
    EXPECT_EQ(actions[0]->text(), "Open Launcher\tCtrl+Space");
    EXPECT_TRUE(actions[0]->shortcut().isEmpty());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_EQ(actions[3]->text(), "Settings\tCtrl+,");
    item.setKeyEquivalent("Settings", "Shift+Super+V");
    EXPECT_EQ(actions[3]->text(), "Settings\tShift+Super+V");
    // Taking the key away removes the tab too, so the text is the bare title again.
    item.setKeyEquivalent("Settings", std::nullopt);
    EXPECT_EQ(actions[3]->text(), "Settings");

    actions[3]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"settings", "open"}));
    // Emitted by hand, so the callback for opening runs without a menu on the screen.
    Q_EMIT item.menu()->aboutToShow();
    EXPECT_EQ(opened, 1);

    item.setStatusLineTitle("Ctrl+Space is unavailable");
    EXPECT_EQ(actions[2]->text(), "Ctrl+Space is unavailable");
    item.detachMenu();
    EXPECT_EQ(item.menu(), nullptr);
}
