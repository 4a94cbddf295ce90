/*
 * Shows the real settings view in a window and drives it with key presses, then compares the name
 * of the focused item, the adapter's selection and the harness's recorded effects. The fixture
 * builds a fresh window over a harness-backed model for each test, and the first Tab in it lands
 * on the search field, so a walk of n presses is a fixed path that later steps count on. Two
 * helpers outside the fixture tell whether the focused item draws its focus ring and which sidebar
 * rows do. Some tests change the harness or the adapter directly to reach a state, then go on by
 * keyboard.
 */
#include "SettingsFeature/Views/SettingsView.hpp"

#include "SettingsFeature/HotCornerPreferences.hpp"
#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"
#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The whole settings window driven by the keyboard alone.
class SettingsKeyboardTests : public QtGuiTest {
protected:
    // Builds the view on the scene's engine and then hands the root item to the scene. `root` is
    // taken before the move, because `view.root` no longer holds the item afterwards, while tests
    // still search the item tree. The adapter stays in `view` and remains usable.
    void setUpGui() override {
        scene = std::make_unique<QuickTestScene>();
        QString error;
        view = SettingsView::make(scene->engine(), {.model = *harness.model, .beep = [] {}}, error);
        ASSERT_NE(view.root, nullptr) << error.toStdString();
        root = view.root.get();
        ASSERT_TRUE(scene->show(std::move(view.root), QSize(890, 770)));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressKey(scene->window(), key, modifiers);
    }
    [[nodiscard]] std::string focused() const { return focusedName(scene->window()); }

    // The names Tab (or Shift+Tab) reaches, `count` presses in a row.
    std::vector<std::string> walk(int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        std::vector<std::string> names;
        for (int index = 0; index < count; ++index) {
            // Qt reports Shift+Tab as its own key, Key_Backtab, still with the Shift modifier, so
            // sending Key_Tab with Shift would not be what a real keyboard produces.
            press(modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            // The name is read after each press, so a walk records the whole path and not just
            // where it ends.
            names.push_back(focused());
        }
        return names;
    }

    // Members are destroyed in reverse order: `view` goes before the scene whose engine made it,
    // and both go before the harness that holds the model. Keep that order when adding members.
    SettingsHarness harness;
    std::unique_ptr<QuickTestScene> scene;
    SettingsView view;
    QQuickItem* root = nullptr;
};

} // namespace

// The twelve names are the full round of the General page. After stop 12, "Reset", one more Tab
// wraps to "Search settings"; from there two Shift+Tabs give "Reset" and then "Refresh", which are
// stops 12 and 11 in reverse. A control added to this page shifts the counts used by the other
// tests that walk across it.
TEST_F(SettingsKeyboardTests, TabReachesEveryControlOfThePageInOrderAndShiftTabGoesBack) {
    const std::vector<std::string> forward = walk(12);
    const std::vector<std::string> expected = {"Search settings",
                                               "Settings sections",
                                               "Launch at Login",
                                               "Set up",
                                               "Refresh",
                                               "Open",
                                               "Open",
                                               "Extension link or folder path",
                                               "From Clipboard",
                                               "Choose Folder…",
                                               "Refresh",
                                               "Reset"};
    EXPECT_EQ(forward, expected) << "disabled controls (Back, Import) are passed over";
    EXPECT_EQ(walk(1), std::vector<std::string>{"Search settings"}) << "Tab goes round";
    EXPECT_EQ(walk(2, Qt::ShiftModifier), (std::vector<std::string>{"Reset", "Refresh"}));
}

// The import field is the eighth stop of the General page. The harness keeps a handler for an
// import that was started, so an empty list before Return and one entry after it show that typing
// alone starts nothing.
TEST_F(SettingsKeyboardTests, ReturnInTheImportFieldImportsWhatItHolds) {
    walk(8);
    ASSERT_EQ(focused(), "Extension link or folder path");
    typeText(scene->window(), QStringLiteral("raycast/extensions/foo"));
    ASSERT_TRUE(harness.importHandlers.empty());
    press(Qt::Key_Return);
    EXPECT_EQ(harness.importHandlers.size(), 1U) << "Return imports as the Import button does";
    EXPECT_EQ(harness.model->extensionImport().input(), "raycast/extensions/foo");
}

// Covers two separate things in turn: the arrow, Home and End keys in the sidebar, where moving
// also changes the selected pane, and the page scrolling along with the focus.
TEST_F(SettingsKeyboardTests, ArrowsMoveThroughTheSidebarAndTheFocusedControlScrollsIntoView) {
    walk(1);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Settings sections") << "Down in the search field moves to the list";
    // The first Down only moved the keyboard from the search field to the list, with General still
    // selected; this second one is what moves the selection to the clipboard pane.
    press(Qt::Key_Down);
    EXPECT_EQ(view.adapter->selectionID(), "pane:clipboard");
    press(Qt::Key_End);
    EXPECT_EQ(view.adapter->selectionID(), "pane:confetti");
    press(Qt::Key_Up);
    EXPECT_EQ(view.adapter->selectionID(), "pane:media");
    press(Qt::Key_Home);
    EXPECT_EQ(view.adapter->selectionID(), "pane:general");

    auto* scroll = root->findChild<QQuickItem*>(QStringLiteral("settingsPage"));
    ASSERT_NE(scroll, nullptr);
    // The page must start unscrolled, otherwise the later check for a positive offset would prove
    // nothing.
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
    // The sidebar is stop 2 of the round, so ten more Tabs reach stop 12.
    walk(10); // to "Reset", the last card's button
    EXPECT_EQ(focused(), "Reset");
    EXPECT_GT(scroll->property("contentY").toDouble(), 0) << "the page scrolled to show it";
}

// Uses the login switch for plain activation, then the hot corner dropdown for a menu: opened and
// left with Escape, then opened again and used to choose.
TEST_F(SettingsKeyboardTests, ReturnAndSpaceActivateAndEscapeClosesAMenu) {
    walk(3); // the launch-at-login switch
    press(Qt::Key_Return);
    EXPECT_TRUE(harness.loginItem.isEnabledOrPendingApproval) << "Return flips the switch";
    press(Qt::Key_Space);
    EXPECT_FALSE(harness.loginItem.isEnabledOrPendingApproval) << "so does Space";

    walk(1, Qt::ShiftModifier); // back to the sidebar
    // The sidebar still stands on General, so two Downs pass the clipboard pane and end on hot
    // corners.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(view.adapter->selectionID(), "pane:hotCorners");
    walk(1);
    ASSERT_EQ(focused(), "Hot Corner Helper");
    // Space switches the helper on first; the corner dropdown is the next Tab stop after that.
    press(Qt::Key_Space);
    walk(1);
    ASSERT_EQ(focused(), "Off") << "the corner dropdown, named by its choice";
    press(Qt::Key_Return);
    // The menu's focused entry and the closed dropdown both carry the name "Off", so this line
    // alone cannot tell them apart; the later Down and Return show that the keys do reach the
    // menu.
    EXPECT_EQ(focused(), "Off") << "the menu opens on the current choice";
    press(Qt::Key_Escape);
    EXPECT_EQ(harness.model->hotCorners().preferences().selectedCorner, HotCornerPosition::none)
        << "Escape chose nothing";
    // Space opens the menu on "Off", Down goes one entry further to "Top Left", and Return takes
    // it and closes the menu.
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(harness.model->hotCorners().preferences().selectedCorner, HotCornerPosition::topLeft);
    EXPECT_EQ(focused(), "Top Left") << "the keyboard is back on the dropdown";
}

// The page's button is "Reset" while the dialog's is "Reset Onboarding", so the focused name tells
// which of the two has the keyboard. Escape is pressed with the confirming button focused, which
// is the harder case: it must still close the dialog without running the reset.
TEST_F(SettingsKeyboardTests, AConfirmationStartsOnCancelAndGivesTheKeyboardBackWhenItCloses) {
    walk(12);
    ASSERT_EQ(focused(), "Reset");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "Cancel") << "the safe choice has the keyboard";
    EXPECT_EQ(walk(1), std::vector<std::string>{"Reset Onboarding"});
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), "Reset");
    // Focus can return to an item without its ring being drawn, since Qt Quick Controls set
    // `visualFocus` only for keyboard focus reasons. Hence the check on the property in addition
    // to the name.
    EXPECT_TRUE(scene->window().activeFocusItem()->property("visualFocus").toBool()) << "ringed as before";
    EXPECT_EQ(std::count(harness.calls.begin(), harness.calls.end(), "resetOnboarding"), 0);
}

namespace {

// Whether what has the keyboard shows it: a control its ring (`visualFocus`), a field its
// ringed background while it takes the typing. A bare item, or the window, shows nothing.
bool showsRing(QQuickItem* item) {
    // The window has no active focus item when nothing holds the keyboard, so null is an ordinary
    // input here and counts as not ringed.
    if (item == nullptr || !item->isVisible()) {
        return false;
    }
    // A Qt Quick TextField derives from TextInput and not from Control, so it has no `visualFocus`
    // to read; holding active focus is the test for it instead.
    if (item->inherits("QQuickTextField")) {
        return item->hasActiveFocus();
    }
    // Reading a property the item does not have gives an invalid QVariant, so an item without
    // `visualFocus` counts as showing nothing.
    const auto ring = item->property("visualFocus");
    return ring.isValid() && ring.toBool();
}

// The sidebar rows drawing the keyboard's ring.
std::vector<std::string> ringedSidebarRows(QQuickItem& root) {
    // Gives one entry per ringed row, saying whether that row is also the selected one. Comparing
    // the result with a single "selected" therefore catches three mistakes at once: no ring, more
    // than one ring, and a ring on a row other than the selection.
    std::vector<std::string> rows;
    for (const auto* row : shownItems(root, [](const QQuickItem& item) {
             return (isA(item, "SettingsSidebarListRow") || isA(item, "SettingsSidebarStoreExtensionRow")) &&
                    item.property("showsFocus").toBool();
         })) {
        rows.push_back(row->property("isSelected").toBool() ? "selected" : "not selected");
    }
    return rows;
}

} // namespace

// General is selected but filtered out of the list, so Down has no listed row to continue from and
// must start at the first match. The next Down then moves normally, from calculator to calendar.
TEST_F(SettingsKeyboardTests, DownFromTheSearchReachesTheFirstMatchRingedAndReturnOpensIt) {
    walk(1);
    ASSERT_EQ(focused(), "Search settings");
    view.adapter->setSearchText(QStringLiteral("cal")); // Calculator, Calendar; General stays selected, unlisted
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Settings sections");
    EXPECT_EQ(view.adapter->selectionID(), "pane:calculator") << "the first match";
    EXPECT_EQ(ringedSidebarRows(*root), std::vector<std::string>{"selected"}) << "its row shows the ring";
    press(Qt::Key_Down);
    EXPECT_EQ(view.adapter->selectionID(), "pane:calendar");

    // Return leaves the selection as it is and moves the keyboard from the row into the page that
    // row shows.
    press(Qt::Key_Return);
    EXPECT_EQ(view.adapter->selectionID(), "pane:calendar");
    EXPECT_NE(focused(), "Settings sections") << "the keyboard went into the page";
    EXPECT_EQ(focused(), "Show Calendar Events") << "its first control";
    EXPECT_TRUE(showsRing(scene->window().activeFocusItem()));
}

// The counterpart of the filtered case: the selected row is still listed, so entering the list
// must land on it and not jump to the first row.
TEST_F(SettingsKeyboardTests, DownFromAnEmptySearchKeepsTheSelection) {
    view.adapter->select(QStringLiteral("pane:media"));
    walk(1);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Settings sections");
    EXPECT_EQ(view.adapter->selectionID(), "pane:media");
    EXPECT_EQ(ringedSidebarRows(*root), std::vector<std::string>{"selected"});
}

// Runs the same steps with the keyboard in the field and on the list, because the two places
// receive Escape separately. In both, the window stays usable and the focus stays put.
TEST_F(SettingsKeyboardTests, EscapeClearsTheSearchBeforeAnythingElse) {
    struct Case {
        const char* name;
        int downs; // from the search field: 0 stays in it, 1 moves to the list
        std::string focusAfter;
    };
    for (const Case& c : {Case{"in the field", 0, "Search settings"}, Case{"on the list", 1, "Settings sections"}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one window, so the second starts wherever the first left the keyboard.
        // Stepping back and then tabbing until the search field has focus gives both the same
        // start; the loop relies on Tab going round the window.
        walk(1, Qt::ShiftModifier); // away, so the next Tab lands on the field again
        while (focused() != "Search settings") {
            walk(1);
        }
        view.adapter->setSearchText(QStringLiteral("cal"));
        for (int down = 0; down < c.downs; ++down) {
            press(Qt::Key_Down);
        }
        press(Qt::Key_Escape);
        EXPECT_EQ(view.adapter->searchText(), "") << "the search is cleared";
        EXPECT_EQ(focused(), c.focusAfter) << "and the keyboard stays where it was";
        EXPECT_TRUE(showsRing(scene->window().activeFocusItem()));
    }
}

// "Allow Access" goes once the permission is granted, while the keyboard is on it: the
// keyboard stays somewhere it is seen, and Tab goes on from the page, every stop ringed.
TEST_F(SettingsKeyboardTests, AfterAllowAccessGoesEveryTabStopShowsItsRing) {
    // The status is set in the harness first and then reloaded into the model, so that the media
    // page offers the button before the walk begins.
    harness.callMuteAccess = SettingsCallMuteAccessibilityStatus::requiresPermission;
    harness.model->calls().reload();
    view.adapter->select(QStringLiteral("pane:media"));
    walk(2);
    // The search for the button is capped at 30 steps, so a missing button ends in the assertion
    // below instead of an endless walk.
    for (int step = 0; step < 30 && focused() != "Allow Access"; ++step) {
        walk(1);
    }
    ASSERT_EQ(focused(), "Allow Access");

    // The permission becomes available before the press, so the button's own action finds it
    // granted and the button disappears while it holds the focus.
    harness.callMuteAccess = SettingsCallMuteAccessibilityStatus::available;
    press(Qt::Key_Return);
    EXPECT_TRUE(showsRing(scene->window().activeFocusItem())) << "on: " << focused();
    // The ring is checked after each of 25 Tabs and not only at the first stop, because focus left
    // on a removed or bare item may show up later in the round.
    for (int step = 0; step < 25; ++step) {
        walk(1);
        EXPECT_TRUE(showsRing(scene->window().activeFocusItem())) << "Tab " << step + 1 << " reached: " << focused();
    }
}

// Walking every pane with the arrows, each "Reset" the keyboard can reach is the same
// bordered button: the shortcut recorders' as much as the others.
TEST_F(SettingsKeyboardTests, EveryResetButtonWearsTheSameBorder) {
    walk(2);
    ASSERT_EQ(focused(), "Settings sections");
    // Home puts the walk on General whatever was selected, so the eight panes are counted from the
    // top.
    press(Qt::Key_Home);
    std::vector<std::string> borders;
    // Down is in the loop's increment, so a pane is inspected before the selection moves on.
    for (int pane = 0; pane < 8; ++pane, press(Qt::Key_Down)) {
        for (const auto* button : shownItems(*root, [](const QQuickItem& item) {
                 return isA(item, "SettingsButton") && item.property("text").toString() == QLatin1String("Reset");
             })) {
            const auto* background = button->property("background").value<QQuickItem*>();
            ASSERT_NE(background, nullptr);
            const auto* border = background->property("border").value<QObject*>();
            // Stores the pane's id with the border width, for example "pane:general 1", so a
            // failing entry names its pane.
            borders.push_back(view.adapter->selectionID().toStdString() + " " +
                              QString::number(border->property("width").toDouble()).toStdString());
        }
    }
    // Without this, a page where no button matched the filter would pass the loop below without
    // checking anything.
    ASSERT_FALSE(borders.empty());
    for (const auto& border : borders) {
        // The space before the 1 matters: a width of 11 would also end in "1", but not in " 1".
        EXPECT_TRUE(border.ends_with(" 1")) << border;
    }
}

// A search that matches nothing says so where the list would be; a match takes it away.
TEST_F(SettingsKeyboardTests, ASearchWithoutAMatchSaysNoResults) {
    // Counts shown items with exactly this text and runs the search anew on each call, so it
    // follows the page through the three states tested.
    const auto noResults = [this] {
        return shownItems(*root,
                          [](const QQuickItem& item) {
                              return item.property("text").toString() == QLatin1String("No results");
                          })
            .size();
    };
    EXPECT_EQ(noResults(), 0u);
    view.adapter->setSearchText(QStringLiteral("zzz"));
    EXPECT_EQ(noResults(), 1u);
    // Down is pressed while the list is empty: if the list took the focus, the keyboard would sit
    // on something with no row to ring.
    walk(1);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Search settings") << "an empty list is not entered";
    view.adapter->setSearchText(QStringLiteral("cal"));
    EXPECT_EQ(noResults(), 0u);
}

// Confetti is off and the clipboard history holds its stored key: switching confetti on is
// refused, saying which hot key has it, and its recorder still takes a new key (the
// keyboard alone reaches it), which switches confetti on. No way out is closed.
TEST_F(SettingsKeyboardTests, AConfettiKeyHeldByTheClipboardHistoryCanBeRecordedAnewWhileOff) {
    const auto confettiKey = KeyboardShortcutDescriptor::confettiShortcut;
    // Recording confetti's stored key for the clipboard history sets up the clash. It is accepted
    // because confetti is off and so does not hold the key, which the assertion below makes sure
    // of.
    view.adapter->clipboard()->shortcut()->record(static_cast<int>(confettiKey.keyCode),
                                                  static_cast<int>(confettiKey.modifiers));
    ASSERT_FALSE(harness.model->confetti().preferences().isShortcutEnabled);
    view.adapter->select(QStringLiteral("pane:confetti"));
    // Stops one and two are the search field and the sidebar, so the third is the first control of
    // the confetti page.
    walk(3);
    ASSERT_EQ(focused(), "Confetti Shortcut");
    press(Qt::Key_Space);
    EXPECT_FALSE(harness.model->confetti().preferences().isShortcutEnabled) << "refused";
    EXPECT_EQ(view.adapter->confetti()->refusal().toStdString(),
              "Shift+Super+C is the clipboard history’s hot key; choose another shortcut.");

    // The refusal leaves the switch off and the focus on it, so the recorder is the next stop.
    walk(1);
    ASSERT_EQ(focused(), "Shortcut: Off") << "the recorder is reachable while the shortcut is off";
    press(Qt::Key_Space);
    EXPECT_EQ(focused(), "Shortcut: Press shortcut...");
    // Ctrl+Shift+K as the X11 platform reports it: keysym and key state.
    constexpr quint32 controlAndShift = (1U << 2) | (1U << 0);
    // The event is built by hand because the native fields matter here: after the Qt key and
    // modifiers come scan code 0, the keysym 'K' and the X11 state.
    QKeyEvent ctrlShiftK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, 0, 'K', controlAndShift);
    QCoreApplication::sendEvent(&scene->window(), &ctrlShiftK);
    // sendEvent delivers at once, but work that the recorder queued would still be waiting; this
    // lets it finish before the model is read.
    QCoreApplication::processEvents();

    // One recording has to do four things: store the new key, switch the shortcut on, clear the
    // earlier refusal and return the recorder from its waiting state.
    const auto& confetti = harness.model->confetti().preferences();
    EXPECT_TRUE(confetti.isShortcutEnabled);
    EXPECT_EQ(confetti.shortcut, (KeyboardShortcutDescriptor{40, 0x300}));
    EXPECT_EQ(view.adapter->confetti()->refusal(), "");
    EXPECT_EQ(focused(), "Shortcut: Ctrl+Shift+K") << "the keyboard is back on the recorder";
}

// The pixels of one rem: what the field shows is what is stored, also once the window has
// closed with the keyboard still in the field. A number is stored as it is typed; what
// cannot be stored (nothing) gives way to the stored value when the window closes.
TEST_F(SettingsKeyboardTests, ThePixelsFieldShowsWhatIsStoredWhenTheWindowCloses) {
    view.adapter->select(QStringLiteral("pane:calculator"));
    // Lets the newly selected page settle before its items are searched.
    QCoreApplication::processEvents();
    // The field is found by its starting text "16", the stored default. The search runs once,
    // before the cases change that text, and the pointer is kept for all of them.
    const auto fields = shownItems(*root, [](const QQuickItem& item) {
        return item.inherits("QQuickTextField") && item.property("text").toString() == QLatin1String("16");
    });
    ASSERT_EQ(fields.size(), 1U);
    auto* field = fields.front();
    auto& window = scene->window();
    // Reloads before reading, so the comparison is with the value that was saved and not with one
    // the model merely holds in memory.
    const auto stored = [this] {
        harness.model->calculator().reload(); // what the preferences client holds
        return harness.model->calculator().preferences().remBasePixels;
    };
    struct Case {
        const char* typed;
        std::int64_t stored;
        const char* shownAfterClosing;
    };
    // The cases build on each other and their order counts. "20" is stored; "" and "0" cannot be,
    // so both still expect the 20 from the first case; "7" then replaces it. Shown text and stored
    // value are compared separately because the field could keep a rejected entry on display.
    for (const auto& c : {Case{"20", 20, "20"}, Case{"", 20, "20"}, Case{"0", 20, "20"}, Case{"7", 7, "7"}}) {
        SCOPED_TRACE(c.typed);
        window.show();
        window.requestActivate();
        // The window was closed by the previous case, so it is shown and activated again, and the
        // field gets focus as if by Tab.
        field->forceActiveFocus(Qt::TabFocusReason);
        // Select all and delete, so the typed text replaces the old value. This passes through an
        // empty field each time, which must not disturb what is stored.
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        typeText(window, QString::fromLatin1(c.typed));
        // Closing while the field still has the keyboard is the point: there is no Return and no
        // move to another control that would commit the entry first.
        window.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(field->property("text").toString().toStdString(), c.shownAfterClosing);
    }
}
