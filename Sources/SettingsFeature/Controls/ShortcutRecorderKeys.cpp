/*
 * Sorts one key press into an outcome by a fixed order of tests: Escape first, then lone
 * modifiers, then whether a usable combination is left. The recorder and the close shortcut share
 * one modifier mask, so bits outside its four modifiers affect neither.
 */
#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

constexpr std::uint32_t escapeKeysym = 0xff1b;

// Shift, Control, Caps Lock, Meta, Alt and Super on both sides, Num Lock and AltGr.
constexpr std::array<std::uint32_t, 16> modifierKeysyms = {
    0xffe1, 0xffe2, 0xffe3, 0xffe4, 0xffe5, 0xffe6, 0xffe7, 0xffe8,
    0xffe9, 0xffea, 0xffeb, 0xffec, 0xffed, 0xffee, 0xff7f, 0xfe03,
};

constexpr std::uint32_t shortcutModifiers =
    KeyboardShortcutDescriptor::commandModifier | KeyboardShortcutDescriptor::shiftModifier |
    KeyboardShortcutDescriptor::optionModifier | KeyboardShortcutDescriptor::controlModifier;

} // namespace

ShortcutRecorderKeys::Outcome ShortcutRecorderKeys::interpret(const Press& press) {
    // A layout may give a key no unshifted keysym; the reported one stands in.
    const auto key = press.unshiftedKeysym && *press.unshiftedKeysym != 0 ? *press.unshiftedKeysym : press.keysym;
    // Tested before the held modifiers are read, so Ctrl+Escape cancels too instead of being
    // captured.
    if (press.keysym == escapeKeysym || key == escapeKeysym) {
        return Cancel{};
    }
    const auto isModifier = [](std::uint32_t keysym) {
        return std::find(modifierKeysyms.begin(), modifierKeysyms.end(), keysym) != modifierKeysyms.end();
    };
    if (isModifier(press.keysym) || isModifier(key)) {
        return Ignore{};
    }
    // With Ctrl+Shift+1 the reported keysym is "!", but `key` is that of "1" and `held` is 0x300,
    // so the shortcut names the unshifted key.
    const auto held = press.modifiers & shortcutModifiers;
    const auto keyCode = LinuxKeyMapping::keyCodeForKeysym(key);
    if (held == 0 || !keyCode) {
        return Reject{};
    }
    return Capture{{*keyCode, held}};
}

bool ShortcutRecorderKeys::isCloseShortcut(std::uint32_t modifiers, std::string_view unmodifiedText) {
    // Equality rather than a bit test: Ctrl+Shift (0x300) fails. Lowercasing lets "Q" match too.
    return (modifiers & shortcutModifiers) == KeyboardShortcutDescriptor::commandModifier &&
           text::lowercased(unmodifiedText) == "q";
}

} // namespace kestrovane
