/*
 * Drives the hot keys through an in-memory shortcuts service, then checks how stored shortcuts
 * turn into Qt key combinations. A registration travels to the service as a bind with an action
 * name, and a press travels back by that name to the handler registered for it. The service
 * records bind requests as well as bindings, so the tests can tell a new request from a reused
 * one.
 */
#include "Platform/HotKeys/DesktopShortcutHotKeys.hpp"

#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/HotKeys/DesktopGlobalShortcuts.hpp"
#include "Platform/HotKeys/QtKeyCombination.hpp"

#include <QKeyCombination>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

using Shortcut = KeyboardShortcutDescriptor;

// A desktop's global-shortcuts service in memory: keys held by other applications
// are refused, a press of a bound key reports its action.
class InMemoryDesktopGlobalShortcuts final : public DesktopGlobalShortcuts {
public:
    bool bind(const std::string& id, const std::string& description, const Shortcut& shortcut) override {
        // Recorded before the refusal check, so the list counts requests, including those that
        // fail.
        binds.push_back(id + " " + description);
        if (heldElsewhere.contains(shortcut.displayText())) {
            return false;
        }
        // An action holds one set of keys at a time, so its old keys go before the new ones are
        // stored. A refused bind returns earlier and leaves the old keys in place.
        std::erase_if(actions, [&](const auto& entry) { return entry.second == id; });
        actions[shortcut.displayText()] = id;
        return true;
    }
    void release(const std::string& id) override {
        std::erase_if(actions, [&](const auto& entry) { return entry.second == id; });
    }
    void onPress(std::function<void(const std::string&)> handler) override { pressHandler = std::move(handler); }

    // Keys are matched by their display text, and unbound keys do nothing. A handler must have
    // been set through onPress before a bound key is pressed.
    void press(const std::string& keys) const {
        if (const auto action = actions.find(keys); action != actions.end()) {
            pressHandler(action->second);
        }
    }

    std::map<std::string, bool> heldElsewhere;
    std::map<std::string, std::string> actions; // keys -> action
    std::vector<std::string> binds;
    std::function<void(const std::string&)> pressHandler;
};

} // namespace

TEST(DesktopShortcutHotKeysTests, EachHotKeyIsAnActionOfItsOwnAndAPressRunsOnlyItsHandler) {
    auto service = std::make_shared<InMemoryDesktopGlobalShortcuts>();
    DesktopShortcutHotKeys hotKeys(service);
    std::vector<std::string> pressed;
    // Key code 49 with the command modifier reads as Ctrl+Space in this service. The hot key
    // number selects the action: 1 is bound as "launcher" and 2 as "clipboard-history". A result
    // of 0 means success.
    EXPECT_EQ(hotKeys.registerHotKey(49, Shortcut::commandModifier, 1, [&] { pressed.emplace_back("launcher"); }), 0);
    const auto clipboard = Shortcut::clipboardHistoryShortcut;
    EXPECT_EQ(
        hotKeys.registerHotKey(clipboard.keyCode, clipboard.modifiers, 2, [&] { pressed.emplace_back("history"); }), 0);
    EXPECT_EQ(service->binds,
              (std::vector<std::string>{"launcher Open Kestrovane", "clipboard-history Clipboard History"}));

    service->press("Ctrl+Space");
    service->press("Shift+Super+V");
    EXPECT_EQ(pressed, (std::vector<std::string>{"launcher", "history"}));

    // Settings re-applied: the same keys are not asked for again; the new handler runs.
    EXPECT_EQ(hotKeys.registerHotKey(49, Shortcut::commandModifier, 1, [&] { pressed.emplace_back("again"); }), 0);
    // Still two requests after three registrations, so only the handler was replaced.
    EXPECT_EQ(service->binds.size(), 2U);
    service->press("Ctrl+Space");
    EXPECT_EQ(pressed.back(), "again");

    hotKeys.unregister(1);
    service->press("Ctrl+Space");
    EXPECT_EQ(pressed.size(), 3U) << "released: the desktop no longer reports it";
}

TEST(DesktopShortcutHotKeysTests, KeysAnotherApplicationHoldsAreRefusedAndAskedForAgainNextTime) {
    auto service = std::make_shared<InMemoryDesktopGlobalShortcuts>();
    // Only the presence of the entry counts; the fake never reads the stored bool.
    service->heldElsewhere["Ctrl+Space"] = true;
    DesktopShortcutHotKeys hotKeys(service);
    int presses = 0;
    EXPECT_EQ(hotKeys.registerHotKey(49, Shortcut::commandModifier, 1, [&] { ++presses; }),
              DesktopShortcutHotKeys::refused);
    // The refused attempt must not be remembered as bound, otherwise the next registration would
    // be taken for a repeat and skip the bind.
    service->heldElsewhere.clear();
    EXPECT_EQ(hotKeys.registerHotKey(49, Shortcut::commandModifier, 1, [&] { ++presses; }), 0);
    service->press("Ctrl+Space");
    EXPECT_EQ(presses, 1);
}

TEST(QtKeyCombinationTests, StoredShortcutsReadAsQtKeyCombinations) {
    struct Case {
        Shortcut shortcut;
        std::optional<QKeyCombination> expected;
    };
    // Command becomes Qt's Control, control becomes Meta and option becomes Alt. Keypad keys also
    // carry KeypadModifier, codes with the keysym bit are read as X keysyms, and a code without a
    // Qt key gives nullopt.
    const std::vector<Case> cases = {
        {{49, Shortcut::commandModifier}, QKeyCombination(Qt::ControlModifier, Qt::Key_Space)},
        {Shortcut::clipboardHistoryShortcut, QKeyCombination(Qt::ShiftModifier | Qt::MetaModifier, Qt::Key_V)},
        {Shortcut::callMuteShortcut,
         QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_M)},
        {{0x7A, Shortcut::optionModifier}, QKeyCombination(Qt::AltModifier, Qt::Key_F1)},
        {{0x7B, Shortcut::commandModifier}, QKeyCombination(Qt::ControlModifier, Qt::Key_Left)},
        {{0x2C, Shortcut::commandModifier}, QKeyCombination(Qt::ControlModifier, Qt::Key_Slash)},
        {{0x52, Shortcut::commandModifier}, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)},
        {{LinuxKeyMapping::keysymKeyCodeBit | 0xF6, Shortcut::commandModifier},
         QKeyCombination(Qt::ControlModifier, Qt::Key_Odiaeresis)},
        {{LinuxKeyMapping::keysymKeyCodeBit | 0xFF61, Shortcut::controlModifier},
         QKeyCombination(Qt::MetaModifier, Qt::Key_Print)},
        {{0xFF, Shortcut::commandModifier}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        // toCombined packs key and modifiers into one int, the form in which qtKeyCombination
        // answers.
        const auto expected = testCase.expected ? std::optional(testCase.expected->toCombined()) : std::optional<int>();
        EXPECT_EQ(qtKeyCombination(testCase.shortcut), expected) << testCase.shortcut.displayText();
    }
}
