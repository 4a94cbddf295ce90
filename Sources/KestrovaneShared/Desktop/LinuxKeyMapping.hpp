#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

struct KeyboardShortcutDescriptor;

// An X11 key as the hot-key grabs and key events see it: a keysym and a
// modifier state (ShiftMask, ControlMask, Mod1Mask, Mod4Mask).
struct X11Key {
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;

    bool operator==(const X11Key&) const = default;
};

// The one table between stored shortcut descriptors (Mac virtual key codes and
// modifier bits) and Linux keys. Command is Ctrl, Option is Alt, Control is
// Super and Shift is Shift, as Qt maps them across platforms.
namespace LinuxKeyMapping {

inline constexpr std::uint16_t shiftMask = 1U << 0;
inline constexpr std::uint16_t lockMask = 1U << 1;
inline constexpr std::uint16_t controlMask = 1U << 2;
inline constexpr std::uint16_t mod1Mask = 1U << 3; // Alt
inline constexpr std::uint16_t mod2Mask = 1U << 4; // Num Lock
inline constexpr std::uint16_t mod4Mask = 1U << 6; // Super

// Keys without a Mac key code are stored as this bit over their keysym: the keys of
// PC keyboards a Mac lacks (Print, Pause, Scroll Lock, Menu), and keys that type a
// character the table does not list (ö, é, ß on the layouts that have such keys),
// over their lower-case keysym. Mac key codes stay below 0x80, and keysyms below this bit.
inline constexpr std::uint32_t keysymKeyCodeBit = 0x20000000;

// The character a keysym types (a Unicode code point): printable ASCII and Latin-1
// keysyms and Unicode keysyms; none for the rest.
[[nodiscard]] std::optional<std::uint32_t> characterOfKeysym(std::uint32_t keysym);

// The keysym of the unshifted key, none for codes this table does not know.
[[nodiscard]] std::optional<std::uint32_t> keysymForKeyCode(std::uint32_t keyCode);

// The key code of a keysym; upper-case letters (of Latin-1 and Unicode keysyms too)
// and the shifted Tab find their key, so a recorder may pass the keysym an event
// reports. A character key the table does not list gets its character key code.
[[nodiscard]] std::optional<std::uint32_t> keyCodeForKeysym(std::uint32_t keysym);

// Modifier bits in both directions; bits without a counterpart (Caps Lock,
// Num Lock, mouse buttons) are dropped.
[[nodiscard]] std::uint16_t x11Modifiers(std::uint32_t descriptorModifiers);
[[nodiscard]] std::uint32_t descriptorModifiers(std::uint16_t x11State);

[[nodiscard]] std::optional<X11Key> x11Key(const KeyboardShortcutDescriptor& descriptor);
[[nodiscard]] std::optional<KeyboardShortcutDescriptor> descriptor(X11Key key);

// The name users read for a key code: the table's ("F4", "Page Up", "Keypad +",
// "Print"), or a character key's character in upper case; none for codes that stand
// for no key. Settings' recorder, the hot keys' status and the notices all read it.
[[nodiscard]] std::optional<std::string> keyName(std::uint32_t keyCode);

// Inside the launcher a few shortcuts are pressed with another key than the
// mapping above gives, because Linux text fields use that key for themselves:
// Command+Delete (remove the selected item) is Shift+Delete, as in browsers'
// address bars, since Ctrl+Backspace deletes the previous word. Both sides are
// written as descriptors; the pressed side reads as the Linux key it maps to.
[[nodiscard]] KeyboardShortcutDescriptor launcherPressedKey(const KeyboardShortcutDescriptor& shortcut);

// The launcher shortcut a pressed key stands for: the one moved onto it, else the
// key itself; none for the keys the search field keeps for editing (Ctrl+Backspace
// and Ctrl+Delete delete the previous and the next word).
[[nodiscard]] std::optional<KeyboardShortcutDescriptor> launcherShortcut(const KeyboardShortcutDescriptor& pressed);

} // namespace LinuxKeyMapping
} // namespace kestrovane
