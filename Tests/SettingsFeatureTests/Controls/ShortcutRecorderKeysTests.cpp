#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::ShortcutRecorderKeys;

namespace {

constexpr std::uint32_t ctrl = KeyboardShortcutDescriptor::commandModifier;
constexpr std::uint32_t shift = KeyboardShortcutDescriptor::shiftModifier;
constexpr std::uint32_t alt = KeyboardShortcutDescriptor::optionModifier;
constexpr std::uint32_t super = KeyboardShortcutDescriptor::controlModifier;

} // namespace

TEST(ShortcutRecorderKeysTests, PressesBecomeShortcutsCancellationsOrRejections) {
    struct Case {
        std::string name;
        std::uint32_t keysym;
        std::uint32_t modifiers;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"Shift+A", 'A', shift, Capture{{0, shift}}},
        {"Ctrl+Alt+Super+M", 'm', ctrl | alt | super, Capture{{46, 0x1900}}},
        {"Ctrl+Shift+K", 'K', ctrl | shift, Capture{{40, ctrl | shift}}},
        {"Escape", 0xff1b, 0, Cancel{}},
        {"Ctrl+Escape", 0xff1b, ctrl, Cancel{}},
        {"Shift+Escape", 0xff1b, shift, Cancel{}},
        {"a letter alone", 'a', 0, Reject{}},
        {"F5 alone", 0xffc2, 0, Reject{}},
        {"an arrow alone", 0xff52, 0, Reject{}},
        {"Caps Lock held with a letter", 'A', 0, Reject{}},
        {"Ctrl with a key no shortcut holds", 0x1008ff13, ctrl, Reject{}},
        {"Shift pressed alone", 0xffe1, shift, Ignore{}},
        {"Ctrl pressed alone", 0xffe3, ctrl, Ignore{}},
        {"Super pressed alone", 0xffeb, super, Ignore{}},
        {"AltGr pressed alone", 0xfe03, 0, Ignore{}},
        {"Num Lock pressed alone", 0xff7f, 0, Ignore{}},
        {"Caps Lock pressed alone", 0xffe5, 0, Ignore{}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(interpret(entry.keysym, entry.modifiers), entry.outcome) << entry.name;
    }
}

TEST(ShortcutRecorderKeysTests, OnlyCtrlAloneWithQClosesTheWindow) {
    EXPECT_TRUE(isCloseShortcut(ctrl, "q"));
    EXPECT_TRUE(isCloseShortcut(ctrl, "Q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | shift, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | alt, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | super, "q"));
    EXPECT_FALSE(isCloseShortcut(0, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl, "w"));
}
