/*
 * Checks how a key press in the shortcut recorder becomes a captured shortcut, a cancellation, a
 * rejection or nothing. A press carries the reported keysym, the keysym of the same key without
 * Shift if known, and the modifier bits; the table runs such presses through one interpreting
 * function and compares the whole outcome. The captured code is a Mac key code where one exists,
 * otherwise the keysym marked with an extra bit. A separate test covers the shortcut that closes
 * the window.
 */
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::ShortcutRecorderKeys;

namespace {

// The descriptor's modifiers have Mac names: Ctrl takes the command bit and Super the control bit.
// Swapping these two would change the meaning of the expected captures below.
constexpr std::uint32_t ctrl = KeyboardShortcutDescriptor::commandModifier;
constexpr std::uint32_t shift = KeyboardShortcutDescriptor::shiftModifier;
constexpr std::uint32_t alt = KeyboardShortcutDescriptor::optionModifier;
constexpr std::uint32_t super = KeyboardShortcutDescriptor::controlModifier;

} // namespace

TEST(ShortcutRecorderKeysTests, PressesBecomeShortcutsCancellationsOrRejections) {
    constexpr auto keysymCode = LinuxKeyMapping::keysymKeyCodeBit;
    struct Case {
        std::string name;
        std::uint32_t keysym;
        std::optional<std::uint32_t> unshifted; // the key's keysym without Shift, where the layout is known
        std::uint32_t modifiers;
        Outcome outcome;
    };
    // Shift+A captures code 0, so zero is a real key code and cannot stand for "no key". The
    // literal 0x1900 pins the combined bits of Ctrl, Alt and Super, which rows built from the
    // constants would not notice changing. An unshifted keysym of 0 is treated like an unknown
    // one, so 'x' still gives 7. Without the layout, '!' cannot be traced back to the 1 key and is
    // stored as a character. Caps Lock with 'A' is rejected because an uppercase keysym does not
    // count as Shift.
    const std::vector<Case> cases = {
        {"Shift+A", 'A', 'a', shift, Capture{{0, shift}}},
        {"Ctrl+Alt+Super+M", 'm', 'm', ctrl | alt | super, Capture{{46, 0x1900}}},
        {"Ctrl+Shift+K", 'K', 'k', ctrl | shift, Capture{{40, ctrl | shift}}},
        // Shift turns the key's keysym into another character; the key is what counts.
        {"Ctrl+Shift+1", '!', '1', ctrl | shift, Capture{{0x12, ctrl | shift}}},
        {"Ctrl+Shift+/ (a question mark)", '?', '/', ctrl | shift, Capture{{0x2C, ctrl | shift}}},
        {"Super+Shift+= (a plus)", '+', '=', super | shift, Capture{{0x18, super | shift}}},
        {"Ctrl+Shift+Tab", 0xfe20, 0xff09, ctrl | shift, Capture{{0x30, ctrl | shift}}},
        // On a German layout Shift+7 types "/": still the 7 key.
        {"Ctrl+Shift+7 on a German layout", '/', '7', ctrl | shift, Capture{{0x1A, ctrl | shift}}},
        // Keys the Mac table has no code for record their character.
        {"Ctrl+\u00f6 on a German layout", 0xf6, 0xf6, ctrl, Capture{{keysymCode | 0xf6, ctrl}}},
        {"Ctrl+Shift+\u00f6", 0xd6, 0xf6, ctrl | shift, Capture{{keysymCode | 0xf6, ctrl | shift}}},
        {"Alt+\u00e9 on a French layout", 0xe9, 0xe9, alt, Capture{{keysymCode | 0xe9, alt}}},
        {"Ctrl+Shift+\u0153 reported without the layout", 0x01000152, std::nullopt, ctrl | shift,
         Capture{{keysymCode | 0x01000153, ctrl | shift}}},
        // Without the layout the reported keysym is all there is: letters still fold.
        {"Ctrl+Shift+K without the layout", 'K', std::nullopt, ctrl | shift, Capture{{40, ctrl | shift}}},
        {"Ctrl+Shift+1 without the layout", '!', std::nullopt, ctrl | shift, Capture{{keysymCode | '!', ctrl | shift}}},
        {"a key the layout leaves empty", 'x', 0, ctrl, Capture{{7, ctrl}}},
        // Keys of PC keyboards a Mac has none of record their keysym.
        {"Super+Print", 0xff61, 0xff61, super, Capture{{keysymCode | 0xff61, super}}},
        {"Ctrl+Pause", 0xff13, 0xff13, ctrl, Capture{{keysymCode | 0xff13, ctrl}}},
        {"Alt+F4", 0xffc1, 0xffc1, alt, Capture{{0x76, alt}}},
        {"Ctrl+Keypad +", 0xffab, 0xffab, ctrl, Capture{{0x45, ctrl}}},
        {"Escape", 0xff1b, 0xff1b, 0, Cancel{}},
        {"Ctrl+Escape", 0xff1b, 0xff1b, ctrl, Cancel{}},
        {"Shift+Escape", 0xff1b, 0xff1b, shift, Cancel{}},
        {"a letter alone", 'a', 'a', 0, Reject{}},
        {"\u00f6 alone", 0xf6, 0xf6, 0, Reject{}},
        {"F5 alone", 0xffc2, 0xffc2, 0, Reject{}},
        {"an arrow alone", 0xff52, 0xff52, 0, Reject{}},
        {"Caps Lock held with a letter", 'A', 'a', 0, Reject{}},
        {"Ctrl with a key no shortcut holds", 0x1008ff13, 0x1008ff13, ctrl, Reject{}},
        {"Ctrl with a Cyrillic letter", 0x6c1, 0x6c1, ctrl, Reject{}},
        {"Shift pressed alone", 0xffe1, 0xffe1, shift, Ignore{}},
        {"Ctrl pressed alone", 0xffe3, 0xffe3, ctrl, Ignore{}},
        {"Super pressed alone", 0xffeb, 0xffeb, super, Ignore{}},
        {"AltGr pressed alone", 0xfe03, 0xfe03, 0, Ignore{}},
        {"Num Lock pressed alone", 0xff7f, 0xff7f, 0, Ignore{}},
        {"Caps Lock pressed alone", 0xffe5, 0xffe5, 0, Ignore{}},
    };
    for (const auto& entry : cases) {
        // Modifier keys pressed alone give Ignore and not Reject, even when their own bit is set:
        // the user is still on the way to a full shortcut.
        EXPECT_EQ(interpret({entry.keysym, entry.unshifted, entry.modifiers}), entry.outcome) << entry.name;
    }
}

TEST(ShortcutRecorderKeysTests, OnlyCtrlAloneWithQClosesTheWindow) {
    EXPECT_TRUE(isCloseShortcut(ctrl, "q"));
    // An uppercase letter without the Shift bit still closes, as happens with Caps Lock on; the
    // Shift bit itself rules it out.
    EXPECT_TRUE(isCloseShortcut(ctrl, "Q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | shift, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | alt, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl | super, "q"));
    EXPECT_FALSE(isCloseShortcut(0, "q"));
    EXPECT_FALSE(isCloseShortcut(ctrl, "w"));
}
