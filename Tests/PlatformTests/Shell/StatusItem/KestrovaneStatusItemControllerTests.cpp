/*
 * Runs the status item controller against a fake tray that writes down what it is told. The
 * controller receives functions for making and removing an item, for asking whether it can start,
 * for reading the menu's texts and for the actions. A test changes the fields those functions
 * read, then installs, opens the menu through the stored callback or removes, and checks the
 * recorded state. The anchor source is shared with the controller, so the tests also see when the
 * item's button becomes the anchor and when it is withdrawn.
 */
#include "Platform/Shell/StatusItem/KestrovaneStatusItemController.hpp"

#include "KestrovaneImages/TemplateImage.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kestrovane;
using EntryKind = KestrovaneStatusMenuEntry::Kind;

namespace {

// Lives in the fixture and not in the fake item, because the controller owns the item and the
// record must outlast it.
struct TrayState {
    int itemsMade = 0;
    int itemsRemoved = 0;
    std::vector<KestrovaneStatusMenuEntry> entries;
    std::function<void()> menuWillOpen;
    std::string statusLine;
    // Holds only keys set after the menu was built; the first ones are in entries. Reading a title
    // that was never set also gives std::nullopt, so a test for "no key" should see a real key
    // there first.
    std::map<std::string, std::optional<std::string>> keys;
    std::string toolTip;
    bool hasMenu = false;
};

struct FixedButton final : KestrovaneHUDAnchorView {
    ScreenRect geometry() const override { return {100, 0, 24, 24}; }
};

class FakeStatusItem final : public KestrovaneStatusItem {
public:
    explicit FakeStatusItem(TrayState& state) : state_(state) {}
    void configureButton(const std::optional<TemplateImage>&, const std::string& toolTip) override {
        state_.toolTip = toolTip;
    }
    void setMenu(const std::string&, std::vector<KestrovaneStatusMenuEntry> entries,
                 std::function<void()> menuWillOpen) override {
        state_.entries = std::move(entries);
        state_.menuWillOpen = std::move(menuWillOpen);
        // Entry 5 is the status line in the expected order, so a menu with fewer than six entries
        // would be read out of bounds. The title comes from state_ because entries has been moved
        // from.
        state_.statusLine = state_.entries[5].title;
        state_.hasMenu = true;
    }
    void setStatusLineTitle(const std::string& title) override { state_.statusLine = title; }
    void setKeyEquivalent(const std::string& entryTitle, const std::optional<std::string>& key) override {
        state_.keys[entryTitle] = key;
    }
    // Only the flag changes; the recorded entries and the callback stay readable.
    void detachMenu() override { state_.hasMenu = false; }
    std::shared_ptr<const KestrovaneHUDAnchorView> button() const override { return button_; }

private:
    TrayState& state_;
    std::shared_ptr<FixedButton> button_ = std::make_shared<FixedButton>();
};

class KestrovaneStatusItemControllerTests : public ::testing::Test {
protected:
    // The functions hold this fixture, so the controller must not outlive it; the tests keep it in
    // a local variable.
    std::unique_ptr<KestrovaneStatusItemController> makeController() {
        // The name is captured by value, since the action runs long after record() has returned.
        auto record = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        // The texts and canStart are read at each call, so a test can change them after the
        // controller is made. The removing function takes the item by value, which destroys it on
        // return.
        return std::make_unique<KestrovaneStatusItemController>(
            KestrovaneStatusBarClient{
                [this] {
                    ++tray.itemsMade;
                    return std::make_unique<FakeStatusItem>(tray);
                },
                [this](std::unique_ptr<KestrovaneStatusItem>) { ++tray.itemsRemoved; },
            },
            [this] { return canStart; },
            KestrovaneStatusItemController::MenuTexts{[this] { return status; }, [this] { return clipboardKey; },
                                                      [this] { return launcherKey; }},
            KestrovaneStatusItemActions{record("showLauncher"), record("showClipboardHistory"),
                                        record("toggleCallMute"), record("refreshIndex"), record("showSettings"),
                                        record("quit")},
            anchorSource);
    }

    TrayState tray;
    bool canStart = true;
    std::string status = "Registering Ctrl+Space...";
    std::string clipboardKey = "Shift+Super+V";
    std::string launcherKey = "Ctrl+Space";
    std::vector<std::string> calls;
    // Both lookups give a screen, so an anchor is never missing for want of one.
    std::shared_ptr<KestrovaneHUDAnchorSource> anchorSource = std::make_shared<KestrovaneHUDAnchorSource>(
        KestrovaneHUDScreens{[](ScreenPoint) { return std::optional(KestrovaneHUDScreen{}); },
                             [] { return std::optional(KestrovaneHUDScreen{}); }});
};

} // namespace

TEST_F(KestrovaneStatusItemControllerTests, TheMenuListsItsEntriesInOrderWithTheirKeysAndActions) {
    auto controller = makeController();
    controller->install();
    // An assertion that stops the test, because the loop below indexes the entries by the expected
    // list.
    ASSERT_EQ(tray.entries.size(), 9u);
    struct Expected {
        EntryKind kind;
        std::string title;
        std::optional<std::string> key;
        bool isEnabled;
    };
    const std::vector<Expected> expected = {
        {EntryKind::action, "Open Launcher", "Ctrl+Space", true},
        {EntryKind::action, "Clipboard History", "Shift+Super+V", true},
        {EntryKind::action, "Mute or Unmute Calls", std::nullopt, true},
        {EntryKind::action, "Refresh Index", std::nullopt, true},
        {EntryKind::separator, "", std::nullopt, true},
        {EntryKind::statusLine, "Registering Ctrl+Space...", std::nullopt, false},
        {EntryKind::action, "Settings", "Ctrl+,", true},
        {EntryKind::separator, "", std::nullopt, true},
        {EntryKind::action, "Quit Kestrovane", std::nullopt, true},
    };
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& entry = tray.entries[index];
        EXPECT_EQ(entry.kind, expected[index].kind) << index;
        EXPECT_EQ(entry.title, expected[index].title) << index;
        EXPECT_EQ(entry.keyEquivalent, expected[index].key) << index;
        EXPECT_EQ(entry.isEnabled, expected[index].isEnabled) << index;
        // Separators and the status line do nothing when chosen. Running the others in menu order
        // makes the list of calls prove that each title is tied to its own action.
        if (entry.action) {
            entry.action();
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"showLauncher", "showClipboardHistory", "toggleCallMute", "refreshIndex",
                                               "showSettings", "quit"}));
    EXPECT_EQ(tray.toolTip, "Kestrovane");
}

TEST_F(KestrovaneStatusItemControllerTests, InstallsOnceAndTheStatusLineIsCurrentWhenTheMenuOpens) {
    auto controller = makeController();
    controller->install();
    controller->install();
    EXPECT_EQ(tray.itemsMade, 1);
    EXPECT_TRUE(controller->isInstalled());

    status = "Ctrl+Space is active";
    // A change of status is not pushed to the tray; the old text stays until the menu is about to
    // open.
    EXPECT_EQ(tray.statusLine, "Registering Ctrl+Space...");
    tray.menuWillOpen();
    EXPECT_EQ(tray.statusLine, "Ctrl+Space is active");
}

// Another program holds Ctrl+Space: "Open Launcher" shows no key until the key is ours.
TEST_F(KestrovaneStatusItemControllerTests, OpenLauncherShowsItsHotKeyOnlyWhileItIsOurs) {
    launcherKey.clear();
    auto controller = makeController();
    controller->install();
    // An empty text from the launcher key function becomes an entry without a key, not one with an
    // empty key.
    EXPECT_EQ(tray.entries[0].keyEquivalent, std::nullopt);

    launcherKey = "Ctrl+Space";
    // Opening updates the existing entry by its title instead of building the menu anew, so the
    // result is in keys and not in entries.
    tray.menuWillOpen();
    EXPECT_EQ(tray.keys["Open Launcher"], "Ctrl+Space");
    launcherKey.clear();
    tray.menuWillOpen();
    EXPECT_EQ(tray.keys["Open Launcher"], std::nullopt);
}

TEST_F(KestrovaneStatusItemControllerTests, ClipboardHistoryShowsItsHotKeyAsItIsWhenTheMenuOpens) {
    auto controller = makeController();
    controller->install();
    // The key is read once while the menu is built, and again at every opening below.
    EXPECT_EQ(tray.entries[1].keyEquivalent, "Shift+Super+V");

    clipboardKey = "Ctrl+Alt+H";
    tray.menuWillOpen();
    EXPECT_EQ(tray.keys["Clipboard History"], "Ctrl+Alt+H");
    clipboardKey.clear(); // the hot key was turned off
    tray.menuWillOpen();
    EXPECT_EQ(tray.keys["Clipboard History"], std::nullopt);
}

TEST_F(KestrovaneStatusItemControllerTests, WithoutASystemTrayNothingIsCreatedUntilAskedAgain) {
    canStart = false;
    auto controller = makeController();
    controller->install();
    EXPECT_FALSE(controller->isInstalled());
    EXPECT_EQ(anchorSource->anchor(), std::nullopt);
    // Removing what was never installed must not hand an item to the tray.
    controller->remove();
    EXPECT_EQ(tray.itemsRemoved, 0);

    canStart = true;
    // The refusal is not remembered: a later install asks canStart again.
    controller->install();
    EXPECT_TRUE(controller->isInstalled());
}

TEST_F(KestrovaneStatusItemControllerTests, RemovingDetachesTheMenuAndTheAnchorUnlessAnotherTookOver) {
    auto controller = makeController();
    controller->install();
    EXPECT_TRUE(anchorSource->anchor());
    controller->remove();
    EXPECT_FALSE(tray.hasMenu);
    EXPECT_EQ(tray.itemsRemoved, 1);
    EXPECT_EQ(anchorSource->anchor(), std::nullopt);
    EXPECT_FALSE(controller->isInstalled());

    controller->install();
    // Kept in a local so that the view is alive for the last check.
    auto other = std::make_shared<FixedButton>();
    anchorSource->setAnchorView(other);
    // The anchor now belongs to another view, so the controller may withdraw only its own button
    // and must leave this one in place.
    controller->remove();
    EXPECT_TRUE(anchorSource->anchor());
}
