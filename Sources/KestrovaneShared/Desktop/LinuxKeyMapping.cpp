/*
 * Translates shortcuts between stored descriptors and X11 keys through one constant table, and
 * names keys for users. A keysym is first reduced to its unshifted form and then looked up; a
 * character the table lacks gets a key code built from the keysym itself with keysymKeyCodeBit
 * set. Modifiers pass through a small table of their own, read in both directions. Separately, two
 * functions swap the launcher shortcuts that are pressed with another key. No state is kept
 * between calls, so they may come in any order.
 */
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kestrovane::LinuxKeyMapping {
namespace {

// One row of the key table. Both lookups take the first match, so a key code or keysym listed
// twice would hide the later row and break the way back.
struct KeyEntry {
    std::uint32_t keyCode;
    std::uint32_t keysym;
    std::string_view name;
};

// Mac virtual key codes (the ANSI layout positions) against X11 keysyms, then the keys
// of PC keyboards a Mac has none of, under their keysym key codes.
constexpr auto keys = std::to_array<KeyEntry>({
    {0x00, 'a', "A"},
    {0x0B, 'b', "B"},
    {0x08, 'c', "C"},
    {0x02, 'd', "D"},
    {0x0E, 'e', "E"},
    {0x03, 'f', "F"},
    {0x05, 'g', "G"},
    {0x04, 'h', "H"},
    {0x22, 'i', "I"},
    {0x26, 'j', "J"},
    {0x28, 'k', "K"},
    {0x25, 'l', "L"},
    {0x2E, 'm', "M"},
    {0x2D, 'n', "N"},
    {0x1F, 'o', "O"},
    {0x23, 'p', "P"},
    {0x0C, 'q', "Q"},
    {0x0F, 'r', "R"},
    {0x01, 's', "S"},
    {0x11, 't', "T"},
    {0x20, 'u', "U"},
    {0x09, 'v', "V"},
    {0x0D, 'w', "W"},
    {0x07, 'x', "X"},
    {0x10, 'y', "Y"},
    {0x06, 'z', "Z"},
    {0x1D, '0', "0"},
    {0x12, '1', "1"},
    {0x13, '2', "2"},
    {0x14, '3', "3"},
    {0x15, '4', "4"},
    {0x17, '5', "5"},
    {0x16, '6', "6"},
    {0x1A, '7', "7"},
    {0x1C, '8', "8"},
    {0x19, '9', "9"},
    {0x31, ' ', "Space"},
    {0x35, 0xFF1B, "Esc"},
    {0x24, 0xFF0D, "Return"},
    {0x30, 0xFF09, "Tab"},
    {0x33, 0xFF08, "Backspace"},
    {0x75, 0xFFFF, "Delete"},
    {0x7B, 0xFF51, "\u2190"},
    {0x7C, 0xFF53, "\u2192"},
    {0x7E, 0xFF52, "\u2191"},
    {0x7D, 0xFF54, "\u2193"},
    {0x18, '=', "="},
    {0x1B, '-', "-"},
    {0x1E, ']', "]"},
    {0x21, '[', "["},
    {0x27, '\'', "'"},
    {0x29, ';', ";"},
    {0x2A, '\\', "\\"},
    {0x2B, ',', ","},
    {0x2C, '/', "/"},
    {0x2F, '.', "."},
    {0x32, '`', "`"},
    {0x72, 0xFF63, "Insert"}, // Help sits where PC keyboards have Insert
    {0x73, 0xFF50, "Home"},
    {0x77, 0xFF57, "End"},
    {0x74, 0xFF55, "Page Up"},
    {0x79, 0xFF56, "Page Down"},
    {0x7A, 0xFFBE, "F1"},
    {0x78, 0xFFBF, "F2"},
    {0x63, 0xFFC0, "F3"},
    {0x76, 0xFFC1, "F4"},
    {0x60, 0xFFC2, "F5"},
    {0x61, 0xFFC3, "F6"},
    {0x62, 0xFFC4, "F7"},
    {0x64, 0xFFC5, "F8"},
    {0x65, 0xFFC6, "F9"},
    {0x6D, 0xFFC7, "F10"},
    {0x67, 0xFFC8, "F11"},
    {0x6F, 0xFFC9, "F12"},
    {0x69, 0xFFCA, "F13"},
    {0x6B, 0xFFCB, "F14"},
    {0x71, 0xFFCC, "F15"},
    {0x6A, 0xFFCD, "F16"},
    {0x40, 0xFFCE, "F17"},
    {0x4F, 0xFFCF, "F18"},
    {0x50, 0xFFD0, "F19"},
    {0x5A, 0xFFD1, "F20"},
    {0x52, 0xFFB0, "Keypad 0"},
    {0x53, 0xFFB1, "Keypad 1"},
    {0x54, 0xFFB2, "Keypad 2"},
    {0x55, 0xFFB3, "Keypad 3"},
    {0x56, 0xFFB4, "Keypad 4"},
    {0x57, 0xFFB5, "Keypad 5"},
    {0x58, 0xFFB6, "Keypad 6"},
    {0x59, 0xFFB7, "Keypad 7"},
    {0x5B, 0xFFB8, "Keypad 8"},
    {0x5C, 0xFFB9, "Keypad 9"},
    {0x41, 0xFFAE, "Keypad ."},
    {0x43, 0xFFAA, "Keypad *"},
    {0x45, 0xFFAB, "Keypad +"},
    {0x4B, 0xFFAF, "Keypad /"},
    {0x4C, 0xFF8D, "Keypad Enter"},
    {0x4E, 0xFFAD, "Keypad -"},
    {0x51, 0xFFBD, "Keypad ="},
    {keysymKeyCodeBit | 0xFF61, 0xFF61, "Print"},
    {keysymKeyCodeBit | 0xFF13, 0xFF13, "Pause"},
    {keysymKeyCodeBit | 0xFF14, 0xFF14, "Scroll Lock"},
    {keysymKeyCodeBit | 0xFF67, 0xFF67, "Menu"},
});

// Keysyms that events report for a key this table lists under another keysym.
constexpr std::uint32_t isoLeftTab = 0xFE20;

// Read in both directions, so each bit and each mask may appear only once. The names cross over:
// the descriptor's command bit pairs with X11's Control, its control bit with Mod4. Masks left
// out, such as lockMask and mod2Mask, are dropped.
constexpr std::array<std::pair<std::uint32_t, std::uint16_t>, 4> modifierPairs = {{
    {KeyboardShortcutDescriptor::commandModifier, controlMask},
    {KeyboardShortcutDescriptor::optionModifier, mod1Mask},
    {KeyboardShortcutDescriptor::shiftModifier, shiftMask},
    {KeyboardShortcutDescriptor::controlModifier, mod4Mask},
}};

constexpr std::uint32_t backspaceKeyCode = 0x33;
constexpr std::uint32_t deleteKeyCode = 0x75;

// Launcher shortcuts pressed with another key here, and the key.
struct MovedShortcut {
    // The shortcut as the rest of the launcher knows it.
    KeyboardShortcutDescriptor shortcut;
    // The key that triggers it here, also written as a descriptor.
    KeyboardShortcutDescriptor pressed;
};
constexpr std::array<MovedShortcut, 1> movedShortcuts = {{
    {{backspaceKeyCode, KeyboardShortcutDescriptor::commandModifier},
     {deleteKeyCode, KeyboardShortcutDescriptor::shiftModifier}},
}};

// Keys the launcher leaves to its search field: they delete the previous and the next word.
constexpr std::array<KeyboardShortcutDescriptor, 2> fieldEditingKeys = {{
    {backspaceKeyCode, KeyboardShortcutDescriptor::commandModifier},
    {deleteKeyCode, KeyboardShortcutDescriptor::commandModifier},
}};

// A linear search; the result points into the constant table, so it stays valid, and is null for
// an unlisted code.
const KeyEntry* entryForKeyCode(std::uint32_t keyCode) {
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.keyCode == keyCode; });
    return found == keys.end() ? nullptr : &*found;
}

const KeyEntry* entryForKeysym(std::uint32_t keysym) {
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.keysym == keysym; });
    return found == keys.end() ? nullptr : &*found;
}

// Unicode keysyms carry their character over this base.
constexpr std::uint32_t unicodeKeysymBase = 0x01000000;

// Characters up to 0xFF are their own keysyms: ö is 0xF6. Later ones move over the base: U+0430
// becomes 0x01000430.
std::uint32_t keysymOfCharacter(UChar32 character) {
    return character <= 0xFF ? static_cast<std::uint32_t>(character)
                             : unicodeKeysymBase + static_cast<std::uint32_t>(character);
}

// The keysym of the key's unshifted level: letters lower-cased, the shifted Tab as Tab.
std::uint32_t unshiftedKeysym(std::uint32_t keysym) {
    // The shifted Tab types no character, so the lower-casing below would pass it on unchanged and
    // the table would not find it.
    if (keysym == isoLeftTab) {
        return 0xFF09;
    }
    // Going through the character also brings two spellings of one key together: 'A' (0x41)
    // becomes 0x61, and both 0xC9 and 0x010000C9 become 0xE9. A keysym without a character, such
    // as F1, is returned as it is.
    const auto character = characterOfKeysym(keysym);
    return character ? keysymOfCharacter(u_tolower(static_cast<UChar32>(*character))) : keysym;
}

// The keysym a character key code stands for: one the table does not list, in
// its unshifted form, so a code maps to one key and back to itself.
std::optional<std::uint32_t> characterKeysym(std::uint32_t keyCode) {
    // Without the bit it is a Mac key code, which only the table can answer.
    if ((keyCode & keysymKeyCodeBit) == 0) {
        return std::nullopt;
    }
    const auto keysym = keyCode & ~keysymKeyCodeBit;
    // Each key must have a single code, so three kinds are refused: keysyms that type nothing,
    // shifted forms, and keys the table lists. 0x200000F6 gives 0xF6 (ö), but 0x200000D6 (Ö) is
    // refused as shifted and 0x20000061 because 'a' already has code 0x00.
    if (!characterOfKeysym(keysym) || unshiftedKeysym(keysym) != keysym || entryForKeysym(keysym) != nullptr) {
        return std::nullopt;
    }
    return keysym;
}

} // namespace

// Other keysyms (function keys, the legacy ranges of other scripts) type no character
// this table can name.
std::optional<std::uint32_t> characterOfKeysym(std::uint32_t keysym) {
    // Here the keysym equals the code point. Space (0x20) falls outside both ranges and is found
    // through its table row instead.
    if ((keysym >= 0x21 && keysym <= 0x7E) || (keysym >= 0xA1 && keysym <= 0xFF)) {
        return keysym;
    }
    if (keysym >= unicodeKeysymBase + 0xA0 && keysym <= unicodeKeysymBase + 0x10FFFF) {
        const auto character = keysym - unicodeKeysymBase;
        // Refuses code points without a visible mark, such as the no-break space at 0xA0, and
        // unassigned ones.
        return u_isgraph(static_cast<UChar32>(character)) ? std::optional(character) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> keysymForKeyCode(std::uint32_t keyCode) {
    const auto* entry = entryForKeyCode(keyCode);
    // The table goes first because it also holds codes with keysymKeyCodeBit, such as Print, which
    // characterKeysym refuses.
    return entry ? std::optional(entry->keysym) : characterKeysym(keyCode);
}

std::optional<std::uint32_t> keyCodeForKeysym(std::uint32_t keysym) {
    // Unshifting comes before the lookup because the table lists letters in lower case only: 'V'
    // (0x56) becomes 0x76 and finds code 0x09.
    const auto unshifted = unshiftedKeysym(keysym);
    if (const auto* entry = entryForKeysym(unshifted)) {
        return entry->keyCode;
    }
    if (characterOfKeysym(unshifted)) {
        // Character keysyms stay below the bit, so characterKeysym can take it off again. É (0xC9)
        // is unshifted to 0xE9 and stored as 0x200000E9.
        return keysymKeyCodeBit | unshifted;
    }
    return std::nullopt;
}

std::uint16_t x11Modifiers(std::uint32_t descriptorModifiers) {
    std::uint16_t state = 0;
    // Command with Shift, 0x300, gives controlMask | shiftMask, which is 5.
    for (const auto& [bit, mask] : modifierPairs) {
        if ((descriptorModifiers & bit) != 0) {
            state |= mask;
        }
    }
    return state;
}

std::uint32_t descriptorModifiers(std::uint16_t x11State) {
    std::uint32_t modifiers = 0;
    // Shift pressed while Num Lock is on, state 0x11, gives 0x200 only, so a lock key does not
    // change which shortcut matches.
    for (const auto& [bit, mask] : modifierPairs) {
        if ((x11State & mask) != 0) {
            modifiers |= bit;
        }
    }
    return modifiers;
}

// Only the key can fail; unknown modifier bits are dropped without a sign. Key code 49 with the
// command bit gives keysym 0x20 and controlMask.
std::optional<X11Key> x11Key(const KeyboardShortcutDescriptor& descriptor) {
    const auto keysym = keysymForKeyCode(descriptor.keyCode);
    if (!keysym) {
        return std::nullopt;
    }
    return X11Key{*keysym, x11Modifiers(descriptor.modifiers)};
}

// Undoes x11Key, except that modifier bits dropped on the way there do not come back.
std::optional<KeyboardShortcutDescriptor> descriptor(X11Key key) {
    const auto keyCode = keyCodeForKeysym(key.keysym);
    if (!keyCode) {
        return std::nullopt;
    }
    return KeyboardShortcutDescriptor{*keyCode, descriptorModifiers(key.modifiers)};
}

std::optional<std::string> keyName(std::uint32_t keyCode) {
    if (const auto* entry = entryForKeyCode(keyCode)) {
        return std::string(entry->name);
    }
    const auto keysym = characterKeysym(keyCode);
    if (!keysym) {
        return std::nullopt;
    }
    std::string character;
    icu::UnicodeString(static_cast<UChar32>(*characterOfKeysym(*keysym))).toUTF8String(character);
    // characterKeysym answers only keysyms that have a character, so the dereference above always
    // finds one. 0x200000F6 reads as "Ö".
    return text::uppercased(character);
}

KeyboardShortcutDescriptor launcherPressedKey(const KeyboardShortcutDescriptor& shortcut) {
    for (const auto& moved : movedShortcuts) {
        // Key and modifiers must both match exactly: with Shift added, Ctrl+Backspace is not
        // moved.
        if (moved.shortcut == shortcut) {
            return moved.pressed;
        }
    }
    return shortcut;
}

std::optional<KeyboardShortcutDescriptor> launcherShortcut(const KeyboardShortcutDescriptor& pressed) {
    // This test must come before the fallback at the end. Ctrl+Backspace is also the stored form
    // of a moved shortcut, so returning it unchanged would run that shortcut while the user is
    // deleting a word.
    if (std::find(fieldEditingKeys.begin(), fieldEditingKeys.end(), pressed) != fieldEditingKeys.end()) {
        return std::nullopt;
    }
    for (const auto& moved : movedShortcuts) {
        // Shift+Delete comes back as the stored command and Backspace pair; a key that no entry
        // names stands for itself.
        if (moved.pressed == pressed) {
            return moved.shortcut;
        }
    }
    return pressed;
}

} // namespace kestrovane::LinuxKeyMapping
