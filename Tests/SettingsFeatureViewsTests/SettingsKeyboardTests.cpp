#include "SettingsFeature/Views/SettingsView.hpp"

#include "SettingsFeature/HotCornerPreferences.hpp"
#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"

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
            press(modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            names.push_back(focused());
        }
        return names;
    }

    SettingsHarness harness;
    std::unique_ptr<QuickTestScene> scene;
    SettingsView view;
    QQuickItem* root = nullptr;
};

} // namespace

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

TEST_F(SettingsKeyboardTests, ArrowsMoveThroughTheSidebarAndTheFocusedControlScrollsIntoView) {
    walk(1);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Settings sections") << "Down in the search field moves to the list";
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
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
    walk(10); // to "Reset", the last card's button
    EXPECT_EQ(focused(), "Reset");
    EXPECT_GT(scroll->property("contentY").toDouble(), 0) << "the page scrolled to show it";
}

TEST_F(SettingsKeyboardTests, ReturnAndSpaceActivateAndEscapeClosesAMenu) {
    walk(3); // the launch-at-login switch
    press(Qt::Key_Return);
    EXPECT_TRUE(harness.loginItem.isEnabledOrPendingApproval) << "Return flips the switch";
    press(Qt::Key_Space);
    EXPECT_FALSE(harness.loginItem.isEnabledOrPendingApproval) << "so does Space";

    walk(1, Qt::ShiftModifier); // back to the sidebar
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(view.adapter->selectionID(), "pane:hotCorners");
    walk(1);
    ASSERT_EQ(focused(), "Hot Corner Helper");
    press(Qt::Key_Space);
    walk(1);
    ASSERT_EQ(focused(), "Off") << "the corner dropdown, named by its choice";
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "Off") << "the menu opens on the current choice";
    press(Qt::Key_Escape);
    EXPECT_EQ(harness.model->hotCorners().preferences().selectedCorner, HotCornerPosition::none)
        << "Escape chose nothing";
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(harness.model->hotCorners().preferences().selectedCorner, HotCornerPosition::topLeft);
    EXPECT_EQ(focused(), "Top Left") << "the keyboard is back on the dropdown";
}

TEST_F(SettingsKeyboardTests, AConfirmationStartsOnCancelAndGivesTheKeyboardBackWhenItCloses) {
    walk(12);
    ASSERT_EQ(focused(), "Reset");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "Cancel") << "the safe choice has the keyboard";
    EXPECT_EQ(walk(1), std::vector<std::string>{"Reset Onboarding"});
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), "Reset");
    EXPECT_TRUE(scene->window().activeFocusItem()->property("visualFocus").toBool()) << "ringed as before";
    EXPECT_EQ(std::count(harness.calls.begin(), harness.calls.end(), "resetOnboarding"), 0);
}
