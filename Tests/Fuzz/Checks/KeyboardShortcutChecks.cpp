/*
 * Tries the input as a shortcut in several forms: as text, as a list of names, as raw key numbers
 * and as stored JSON. Parsed shortcuts are written back and must parse to an equal value.
 * Descriptors, whether from raw bytes or JSON, are mapped to an X11 key and back, and the key must
 * stay the same. Each form is tried on its own, so a refusal in one does not stop the next.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

#include <cstring>

namespace kestrovane::fuzz {
namespace {

using Shortcut = LauncherKeyboardShortcut;

// The shortcut written back with the parser's own words, one space apart.
std::string written(const Shortcut& shortcut) {
    std::string result;
    for (const auto modifier : shortcut.orderedModifiers) {
        result += std::string(name(modifier)) + " ";
    }
    // The key is either a character, written as its own text, or a named key, written as a word
    // from the parser's table.
    if (const auto* character = std::get_if<Shortcut::Key::Character>(&shortcut.key.value)) {
        return result + character->text;
    }
    const auto named = std::get<Shortcut::Key::Named>(shortcut.key.value);
    // If several words stand for the same key, the first in the table is used; the round trip
    // compares shortcuts and not spelling, so that is enough.
    for (const auto& [word, key] : Shortcut::keyNames) {
        if (key == named) {
            return result + std::string(word);
        }
    }
    throw PropertyViolation("every named key has a word");
}

void checkParsed(const Shortcut& shortcut) {
    (void)shortcut.labels();
    (void)shortcut.displayText();
    (void)Shortcut::fromPressed(shortcut.pressedForm());
    const auto reparsed = Shortcut::parse(written(shortcut));
    require(reparsed.has_value() && *reparsed == shortcut, "a parsed shortcut written back parses to itself");
}

void checkDescriptor(const KeyboardShortcutDescriptor& descriptor) {
    (void)descriptor.displayText();
    (void)LinuxKeyMapping::launcherPressedKey(descriptor);
    (void)LinuxKeyMapping::launcherShortcut(descriptor);
    // A descriptor without an X11 key is a valid outcome and ends the check.
    const auto key = LinuxKeyMapping::x11Key(descriptor);
    if (!key) {
        return;
    }
    const auto back = LinuxKeyMapping::descriptor(*key);
    require(back.has_value(), "a mapped key maps back");
    // The X11 keys are compared rather than the descriptors, so `back` may differ from the
    // original as long as it maps to the same key.
    require(LinuxKeyMapping::x11Key(*back) == key, "mapping a key back and forth is stable");
}

} // namespace

void checkKeyboardShortcut(Input input) {
    const auto whole = text(input);
    if (const auto shortcut = Shortcut::parse(whole)) {
        checkParsed(*shortcut);
    }
    if (const auto key = Shortcut::parseKey(whole)) {
        (void)key->label();
    }
    const auto parts = fields(input);
    if (parts.size() > 1) {
        // The last field is the key and those before it are modifiers: x, y and z give the
        // modifiers x and y with the key z. A single field is skipped, as it would carry no
        // modifier.
        const std::vector<std::string> modifierNames(parts.begin(), parts.end() - 1);
        if (const auto shortcut = Shortcut::fromNames(modifierNames, parts.back())) {
            checkParsed(*shortcut);
        }
    }

    // Two four-byte numbers are copied in the machine's byte order. On a little-endian machine, 41
    // 00 00 00 01 00 00 00 in hex gives key code 65 and modifiers 1. memcpy is used because the
    // input need not be aligned.
    if (input.size() >= 8) {
        KeyboardShortcutDescriptor descriptor;
        std::memcpy(&descriptor.keyCode, input.data(), 4);
        std::memcpy(&descriptor.modifiers, input.data() + 4, 4);
        checkDescriptor(descriptor);
        (void)KeyboardShortcutDescriptor::keyName(descriptor.keyCode);
        (void)LinuxKeyMapping::keyCodeForKeysym(descriptor.keyCode);
        (void)LinuxKeyMapping::descriptor(X11Key{descriptor.keyCode, static_cast<std::uint16_t>(descriptor.modifiers)});
    }
    // A stored hot key read back from the preferences file.
    const auto json = nlohmann::json::parse(whole, nullptr, false);
    if (!json.is_discarded()) {
        // Only the decoding error is swallowed; a PropertyViolation thrown by checkDescriptor is
        // another type and still gets out.
        try {
            checkDescriptor(json.get<KeyboardShortcutDescriptor>());
        } catch (const JsonDecodingError&) {
            // the promised refusal
        }
    }
}

} // namespace kestrovane::fuzz
