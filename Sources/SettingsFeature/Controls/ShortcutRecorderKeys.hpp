#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace kestrovane {

// How the settings window reads key presses: the shortcut recorder's keys and the
// window's own close shortcut. Keys arrive as X11 keysyms and descriptor modifier
// bits (Ctrl 0x100, Shift 0x200, Alt 0x800, Super 0x1000).
namespace ShortcutRecorderKeys {

// The press becomes the new shortcut.
struct Capture {
    KeyboardShortcutDescriptor shortcut;
    bool operator==(const Capture&) const = default;
};
// Escape, with any modifiers: recording stops, nothing is stored.
struct Cancel {
    bool operator==(const Cancel&) const = default;
};
// No modifier, or a key no shortcut can hold: the user hears it and recording goes on.
struct Reject {
    bool operator==(const Reject&) const = default;
};
// A modifier pressed on its own: the combination is still being pressed.
struct Ignore {
    bool operator==(const Ignore&) const = default;
};

using Outcome = std::variant<Capture, Cancel, Reject, Ignore>;

// One key press: the keysym the event reports, which has Shift applied ("!" for
// Shift+1), and, where the keyboard's layout is known, the same key's keysym
// without Shift, which is the key a shortcut names.
struct Press {
    std::uint32_t keysym = 0;
    std::optional<std::uint32_t> unshiftedKeysym;
    std::uint32_t modifiers = 0;
};

[[nodiscard]] Outcome interpret(const Press& press);

// Ctrl+Q, with no other of Ctrl, Alt, Shift and Super held, closes the settings
// window; `unmodifiedText` is what the key types without modifiers.
[[nodiscard]] bool isCloseShortcut(std::uint32_t modifiers, std::string_view unmodifiedText);

} // namespace ShortcutRecorderKeys
} // namespace kestrovane
