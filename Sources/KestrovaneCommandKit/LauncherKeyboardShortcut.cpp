/*
 * Reads keyboard shortcuts from text, converts them between their stored and pressed forms, and
 * produces their labels. Text is split into words, the last of which is the key and the others
 * modifiers. Shortcuts on named keys pass through a numeric descriptor to reach the Linux key
 * mapping and back, while character keys skip that mapping. Labels are made from the pressed form,
 * so they show what is pressed on this desktop.
 */
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <stdexcept>

namespace kestrovane {
namespace {

using Modifier = LauncherKeyboardShortcut::Modifier;
using Key = LauncherKeyboardShortcut::Key;

// This desktop's modifier order: Ctrl, Alt, Shift, Super.
constexpr std::array<Modifier, 4> displayOrder = {Modifier::command, Modifier::option, Modifier::shift,
                                                  Modifier::control};

// Ignores case by lower-casing the word first, so the entries of modifierWords have to be
// lower-case to match.
std::optional<Modifier> modifierForWord(std::string_view word) {
    const auto lowered = text::lowercased(word);
    for (const auto& [known, modifier] : LauncherKeyboardShortcut::modifierWords) {
        if (lowered == known) {
            return modifier;
        }
    }
    return std::nullopt;
}

// Builds the shortcut when every word is a modifier word.
template <typename Words>
std::optional<LauncherKeyboardShortcut> shortcutFromWords(const Words& modifierNames, Key key) {
    std::vector<Modifier> modifiers;
    modifiers.reserve(modifierNames.size());
    for (const auto& word : modifierNames) {
        // One unknown word rejects the whole shortcut; dropping it would leave a different key
        // combination.
        const auto modifier = modifierForWord(word);
        if (!modifier) {
            return std::nullopt;
        }
        modifiers.push_back(*modifier);
    }
    return LauncherKeyboardShortcut(modifiers, std::move(key));
}

// The stored key codes of the named keys, for the Linux key mapping.
constexpr std::array<std::pair<Key::Named, std::uint32_t>, 15> namedKeyCodes = {{
    {Key::Named::returnKey, 0x24},
    {Key::Named::enter, 0x4C},
    {Key::Named::deleteBackward, 0x33},
    {Key::Named::deleteForward, 0x75},
    {Key::Named::tab, 0x30},
    {Key::Named::arrowUp, 0x7E},
    {Key::Named::arrowDown, 0x7D},
    {Key::Named::arrowLeft, 0x7B},
    {Key::Named::arrowRight, 0x7C},
    {Key::Named::pageUp, 0x74},
    {Key::Named::pageDown, 0x79},
    {Key::Named::home, 0x73},
    {Key::Named::end, 0x77},
    {Key::Named::space, 0x31},
    {Key::Named::escape, 0x35},
}};

// The order of these rows also sets the order of orderedModifiers in a shortcut rebuilt by
// shortcutOf.
constexpr std::array<std::pair<Modifier, std::uint32_t>, 4> modifierBits = {{
    {Modifier::command, KeyboardShortcutDescriptor::commandModifier},
    {Modifier::shift, KeyboardShortcutDescriptor::shiftModifier},
    {Modifier::option, KeyboardShortcutDescriptor::optionModifier},
    {Modifier::control, KeyboardShortcutDescriptor::controlModifier},
}};

// The descriptor of a shortcut on a named key; characters have none.
std::optional<KeyboardShortcutDescriptor> descriptorOf(const LauncherKeyboardShortcut& shortcut) {
    const auto* named = std::get_if<Key::Named>(&shortcut.key.value);
    if (named == nullptr) {
        return std::nullopt;
    }
    // The result is used directly, so a Named key needs its row in namedKeyCodes; a new enumerator
    // calls for a new row.
    const auto code = std::find_if(namedKeyCodes.begin(), namedKeyCodes.end(),
                                   [&](const auto& entry) { return entry.first == *named; });
    KeyboardShortcutDescriptor descriptor{code->second, 0};
    // Collects the modifiers into one bit mask: command and shift on arrowUp give key code 0x7E
    // with the command and shift bits set.
    for (const auto& [modifier, bit] : modifierBits) {
        if (shortcut.modifiers.contains(modifier)) {
            descriptor.modifiers |= bit;
        }
    }
    return descriptor;
}

// The inverse of descriptorOf, for descriptors whose key code is in namedKeyCodes. The typed order
// of modifiers is not part of a descriptor, so they come back as command, shift, option, control.
LauncherKeyboardShortcut shortcutOf(const KeyboardShortcutDescriptor& descriptor) {
    const auto code = std::find_if(namedKeyCodes.begin(), namedKeyCodes.end(),
                                   [&](const auto& entry) { return entry.second == descriptor.keyCode; });
    std::vector<Modifier> modifiers;
    for (const auto& [modifier, bit] : modifierBits) {
        if ((descriptor.modifiers & bit) != 0) {
            modifiers.push_back(modifier);
        }
    }
    return LauncherKeyboardShortcut(modifiers, code->first);
}

// Uses the names found on this desktop's keyboards: deleteBackward is "Backspace", and "Delete"
// means deleteForward.
std::string_view namedKeyLabel(Key::Named named) {
    switch (named) {
    case Key::Named::returnKey:
        return "Return";
    case Key::Named::enter:
        return "Enter";
    case Key::Named::deleteBackward:
        return "Backspace";
    case Key::Named::deleteForward:
        return "Delete";
    case Key::Named::tab:
        return "Tab";
    case Key::Named::arrowUp:
        return "Up";
    case Key::Named::arrowDown:
        return "Down";
    case Key::Named::arrowLeft:
        return "Left";
    case Key::Named::arrowRight:
        return "Right";
    case Key::Named::pageUp:
        return "PageUp";
    case Key::Named::pageDown:
        return "PageDown";
    case Key::Named::home:
        return "Home";
    case Key::Named::end:
        return "End";
    case Key::Named::space:
        return "Space";
    case Key::Named::escape:
        return "Escape";
    }
    return {};
}

} // namespace

// The stable word for a modifier, independent of what the user sees. The shortcut's hash is built
// from it.
std::string_view name(Modifier modifier) {
    switch (modifier) {
    case Modifier::command:
        return "command";
    case Modifier::shift:
        return "shift";
    case Modifier::option:
        return "option";
    case Modifier::control:
        return "control";
    }
    return {};
}

// What the user sees: command is shown as Ctrl and control as Super, so this text must not be
// mistaken for name().
std::string_view label(Modifier modifier) {
    switch (modifier) {
    case Modifier::command:
        return "Ctrl";
    case Modifier::shift:
        return "Shift";
    case Modifier::option:
        return "Alt";
    case Modifier::control:
        return "Super";
    }
    return {};
}

// Characters are stored in lower case and shown in upper case, so "k" reads "K".
std::string Key::label() const {
    if (const auto* character = std::get_if<Character>(&value)) {
        return text::uppercased(character->text);
    }
    return std::string(namedKeyLabel(std::get<Named>(value)));
}

// Repeated modifiers are dropped, and orderedModifiers keeps the first appearance of each: shift,
// command, shift gives shift, command.
LauncherKeyboardShortcut::LauncherKeyboardShortcut(std::span<const Modifier> modifiers, Key key) : key(std::move(key)) {
    for (const auto modifier : modifiers) {
        if (this->modifiers.insert(modifier).second) {
            orderedModifiers.push_back(modifier);
        }
    }
}

// The literal has to parse; otherwise value() throws std::bad_optional_access.
LauncherKeyboardShortcut::LauncherKeyboardShortcut(Literal literal)
    : LauncherKeyboardShortcut(parse(literal.text()).value()) {}

std::optional<Key> LauncherKeyboardShortcut::parseKey(std::string_view name) {
    // Case, outer white space and inner spaces do not matter: " Page Up" is compared as "pageup".
    auto normalized = text::lowercased(text::trimmed(name));
    std::erase(normalized, ' ');
    for (const auto& [known, named] : keyNames) {
        if (normalized == known) {
            return Key(named);
        }
    }
    // Known names are tried first, so a character is taken only when no name matches. Counting
    // graphemes lets a letter with a combining accent pass as one key, and NFC makes both
    // spellings of it equal.
    if (!normalized.empty() && text::graphemeCount(normalized) == 1) {
        return Key(Key::Character{text::nfc(normalized)});
    }
    return std::nullopt;
}

// An empty list of modifiers is accepted and gives the bare key.
std::optional<LauncherKeyboardShortcut> LauncherKeyboardShortcut::fromNames(std::span<const std::string> modifierNames,
                                                                            std::string_view keyName) {
    auto key = parseKey(keyName);
    if (!key) {
        return std::nullopt;
    }
    return shortcutFromWords(modifierNames, std::move(*key));
}

std::optional<LauncherKeyboardShortcut> LauncherKeyboardShortcut::parse(std::string_view text) {
    auto words = text::splitAtWhitespace(text);
    // Plus signs separate words only when white space did not, so "ctrl+k" splits at the plus,
    // while "ctrl +" already has two words and keeps "+" as the key.
    if (words.size() < 2 && text.find('+') != std::string_view::npos) {
        words.clear();
        for (std::size_t start = 0; start <= text.size();) {
            // The minimum makes the end of the text close the last piece. For "ctrl+k" the pieces
            // end at 4 and 6, giving "ctrl" and "k", and start then becomes 7 and stops the loop.
            const auto plus = std::min(text.find('+', start), text.size());
            if (auto piece = text::trimmed(text.substr(start, plus - start)); !piece.empty()) {
                words.push_back(std::move(piece));
            }
            start = plus + 1;
        }
    }
    if (words.empty()) {
        return std::nullopt;
    }
    // The last word is the key and the earlier ones must be modifiers. A key name containing a
    // space cannot be written here: in "ctrl page up", "page" would be read as a modifier.
    auto key = parseKey(words.back());
    if (!key) {
        return std::nullopt;
    }
    words.pop_back();
    return shortcutFromWords(words, std::move(*key));
}

// The shortcut as it is pressed on this desktop. Character keys have no descriptor and come back
// unchanged.
LauncherKeyboardShortcut LauncherKeyboardShortcut::pressedForm() const {
    const auto descriptor = descriptorOf(*this);
    if (!descriptor) {
        return *this;
    }
    const auto pressed = LinuxKeyMapping::launcherPressedKey(*descriptor);
    // Returning the original when nothing changed keeps its modifier order, which a trip through
    // the descriptor would lose.
    return pressed == *descriptor ? *this : shortcutOf(pressed);
}

// Goes the other way, from pressed keys to the stored shortcut. None means the mapping has no
// launcher shortcut for that press; a character key is passed through as it is.
std::optional<LauncherKeyboardShortcut> LauncherKeyboardShortcut::fromPressed(const LauncherKeyboardShortcut& pressed) {
    const auto descriptor = descriptorOf(pressed);
    if (!descriptor) {
        return pressed;
    }
    const auto shortcut = LinuxKeyMapping::launcherShortcut(*descriptor);
    if (!shortcut) {
        return std::nullopt;
    }
    return *shortcut == *descriptor ? pressed : shortcutOf(*shortcut);
}

// Follows displayOrder, not the order typed: shift, command and "k" give "Ctrl", "Shift", "K". The
// key always comes last.
std::vector<std::string> LauncherKeyboardShortcut::labels() const {
    const auto pressed = pressedForm();
    std::vector<std::string> result;
    result.reserve(pressed.modifiers.size() + 1);
    for (const auto modifier : displayOrder) {
        if (pressed.modifiers.contains(modifier)) {
            result.emplace_back(kestrovane::label(modifier));
        }
    }
    result.push_back(pressed.key.label());
    return result;
}

// Joins the labels with single spaces, as in "Ctrl Shift K".
std::string LauncherKeyboardShortcut::displayText() const {
    std::string result;
    for (const auto& piece : labels()) {
        if (!result.empty()) {
            result += ' ';
        }
        result += piece;
    }
    return result;
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherKeyboardShortcut::Key>::operator()(
    const kestrovane::LauncherKeyboardShortcut::Key& key) const noexcept {
    std::size_t seed = 0;
    // Hashing the case index first keeps characters and named keys apart.
    kestrovane::hashing::append(seed, key.value.index());
    if (const auto* character = std::get_if<kestrovane::LauncherKeyboardShortcut::Key::Character>(&key.value)) {
        kestrovane::hashing::append(seed, character->text);
    } else {
        kestrovane::hashing::append(seed, std::get<kestrovane::LauncherKeyboardShortcut::Key::Named>(key.value));
    }
    return seed;
}

// The typed order in orderedModifiers is left out, so the same modifiers and key hash alike
// however they were entered.
std::size_t std::hash<kestrovane::LauncherKeyboardShortcut>::operator()(
    const kestrovane::LauncherKeyboardShortcut& shortcut) const noexcept {
    // The modifiers in canonical order (the set's order), by name, then the key.
    std::size_t seed = 0;
    for (const auto modifier : shortcut.modifiers) {
        kestrovane::hashing::append(seed, kestrovane::name(modifier));
    }
    kestrovane::hashing::append(seed, shortcut.key);
    return seed;
}
