/*
 * Turns one key press into the shortcuts it may trigger or into a single intent. Both entry points
 * first pass the press through launcherMeaning, which rewrites or drops named keys, and then work
 * only on its result. shortcutCandidates pairs that key with the held modifiers and may add a
 * second reading for punctuation. keyIntent tries the Command characters, then Shift+Return, then
 * the named keys, so the earlier steps win. No state is kept between presses.
 */
#include "LauncherFeature/Panel/LauncherKeyEventTranslation.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Panel/LauncherKeyPress.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrovane::LauncherKeyEventTranslation {
namespace {

using Modifier = LauncherKeyboardShortcut::Modifier;
using Named = LauncherKeyboardShortcut::Key::Named;
namespace Intents = LauncherKeyIntents;

// heldModifiers walks this list, so a modifier missing here would never reach a shortcut
// candidate.
constexpr std::array<Modifier, 4> modifierOrder = {Modifier::command, Modifier::shift, Modifier::option,
                                                   Modifier::control};

// Characters that many layouts type only with Shift or Alt.
constexpr std::array<std::string_view, 35> layoutPunctuation = {
    ".", ",", ";", "=", "+", "-", "[", "]", "{", "}", "«", "»", "(", ")",  "/", "\\", "'", "`",
    "§", "^", "@", "$", "~", "!", "#", "%", "&", "*", "_", "|", ":", "\"", "<", ">",  "?"};

// Takes a whole grapheme rather than a byte, so a multi-byte character such as "«" can equal its
// entry in layoutPunctuation.
std::string firstCharacter(std::string_view text) {
    return text::graphemePrefix(text, 1);
}

// Without Shift and Option, a press holding Command and Shift yields Command alone; that form is
// for characters which already needed those two keys to be typed.
std::vector<Modifier> heldModifiers(const LauncherKeyPress& press, bool withShiftAndOption) {
    std::vector<Modifier> held;
    for (const auto modifier : modifierOrder) {
        const bool shiftOrOption = modifier == Modifier::shift || modifier == Modifier::option;
        if (press.has(modifier) && (withShiftAndOption || !shiftOrOption)) {
            held.push_back(modifier);
        }
    }
    return held;
}

// Expects the caller to have checked that Command is held. It does not look at the other
// modifiers, and it compares the character typed without any, so the match does not depend on what
// Shift would make of the key.
std::optional<LauncherKeyIntent> commandCharacterIntent(const LauncherKeyPress& press) {
    const auto typed = text::lowercased(press.charactersIgnoringModifiers);
    if (typed == "c") {
        return Intents::Copy{};
    }
    if (typed == "k") {
        return Intents::OpenActions{};
    }
    if (typed == ",") {
        return Intents::OpenSettings{};
    }
    // The size test comes first so that typed[0] exists and longer text is refused. The digit
    // becomes a zero-based index: "1" gives 0 and "9" gives 8, while "0" gives no intent.
    if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') {
        return Intents::ExecuteVisibleCommand{typed[0] - '1'};
    }
    return std::nullopt;
}

// Compares the whole modifier set, so a combination such as Command+Shift+Left gives nothing.
// Plain Left seeks by -10, Shift+Right by 30.
std::optional<LauncherKeyIntent> horizontalArrowIntent(const LauncherKeyPress& press, bool isLeft) {
    const double direction = isLeft ? -1 : 1;
    if (press.modifiers.empty()) {
        return Intents::MediaSeek{10 * direction};
    }
    if (press.modifiers == std::set{Modifier::shift}) {
        return Intents::MediaSeek{30 * direction};
    }
    if (press.modifiers == std::set{Modifier::command}) {
        return Intents::MediaTrack{isLeft ? MediaPlaybackTrackChangeDirection::previous
                                          : MediaPlaybackTrackChangeDirection::next};
    }
    return std::nullopt;
}

std::optional<LauncherKeyIntent> namedKeyIntent(const LauncherKeyPress& press, Named key) {
    // Command is left out of this test, so Return still confirms while Command is held.
    const bool shiftControlOrOption =
        press.has(Modifier::shift) || press.has(Modifier::control) || press.has(Modifier::option);
    switch (key) {
    case Named::returnKey:
    case Named::enter:
        return shiftControlOrOption ? std::nullopt : std::optional<LauncherKeyIntent>(Intents::Confirm{});
    case Named::tab:
        return Intents::MoveFocus{press.has(Modifier::shift)};
    case Named::space:
        return press.modifiers.empty() ? std::optional<LauncherKeyIntent>(Intents::MediaPlayPause{}) : std::nullopt;
    // Needs Command, so a plain Backspace produces no intent.
    case Named::deleteBackward:
        return press.has(Modifier::command) ? std::optional<LauncherKeyIntent>(Intents::Remove{}) : std::nullopt;
    case Named::escape:
        return Intents::Cancel{};
    // Page keys move five rows where the arrows move one; negative steps go up.
    case Named::pageUp:
        return Intents::MoveSelection{-5};
    case Named::pageDown:
        return Intents::MoveSelection{5};
    case Named::arrowDown:
        return Intents::MoveSelection{1};
    case Named::arrowUp:
        return Intents::MoveSelection{-1};
    case Named::arrowLeft:
    case Named::arrowRight:
        return horizontalArrowIntent(press, key == Named::arrowLeft);
    case Named::deleteForward:
    case Named::home:
    case Named::end:
        return std::nullopt;
    }
    return std::nullopt;
}

// The press as the launcher reads it: a named key pressed in place of a launcher
// shortcut (Shift+Delete) stands for that shortcut; none for the keys the search
// field keeps (Ctrl+Backspace, Ctrl+Delete).
std::optional<LauncherKeyPress> launcherMeaning(const LauncherKeyPress& press) {
    // Typing keys have no named key to map and pass through unchanged.
    if (!press.namedKey) {
        return press;
    }
    const std::vector<Modifier> held(press.modifiers.begin(), press.modifiers.end());
    const auto meaning = LauncherKeyboardShortcut::fromPressed(LauncherKeyboardShortcut(held, *press.namedKey));
    if (!meaning) {
        return std::nullopt;
    }
    // Starts from a copy so that the typed characters and the repeat flag survive; only the key
    // and modifiers are replaced. The std::get relies on a named key being mapped to another named
    // key.
    auto translated = press;
    translated.namedKey = std::get<Named>(meaning->key.value);
    translated.modifiers = meaning->modifiers;
    return translated;
}

} // namespace

std::optional<LauncherKeyboardShortcut::Key> key(const LauncherKeyPress& press) {
    if (press.namedKey) {
        return LauncherKeyboardShortcut::Key(*press.namedKey);
    }
    const auto typed = firstCharacter(press.charactersIgnoringModifiers);
    if (typed.empty()) {
        return std::nullopt;
    }
    return LauncherKeyboardShortcut::parseKey(text::lowercased(typed));
}

// The first candidate holds every held modifier with the plain key. When Command+Shift and a "/"
// key type "?", the list is Command+Shift+"/" followed by Command+"?", provided parseKey accepts
// "?". An unmapped press or one without a key gives an empty list.
std::vector<LauncherKeyboardShortcut> shortcutCandidates(const LauncherKeyPress& pressed) {
    const auto meaning = launcherMeaning(pressed);
    if (!meaning) {
        return {};
    }
    const auto& press = *meaning;
    const auto pressedKey = key(press);
    if (!pressedKey) {
        return {};
    }
    std::vector<LauncherKeyboardShortcut> candidates{LauncherKeyboardShortcut(heldModifiers(press, true), *pressedKey)};

    // Looks at the character typed with the modifiers held. Letters are not in the table, so they
    // keep a single candidate.
    const auto typed = firstCharacter(press.characters);
    if (std::find(layoutPunctuation.begin(), layoutPunctuation.end(), typed) == layoutPunctuation.end()) {
        return candidates;
    }
    const auto typedKey = LauncherKeyboardShortcut::parseKey(typed);
    // When the typed character is the plain key itself, a second candidate would only be the same
    // key with modifiers missing.
    if (!typedKey || *typedKey == candidates.front().key) {
        return candidates;
    }
    LauncherKeyboardShortcut typedShortcut(heldModifiers(press, false), *typedKey);
    if (std::find(candidates.begin(), candidates.end(), typedShortcut) == candidates.end()) {
        candidates.push_back(std::move(typedShortcut));
    }
    return candidates;
}

std::optional<LauncherKeyIntent> keyIntent(const LauncherKeyPress& pressed) {
    const auto meaning = launcherMeaning(pressed);
    if (!meaning) {
        return std::nullopt;
    }
    const auto& press = *meaning;
    // A Command press that matches no character falls through, which is how Command+Left still
    // reaches the track change in namedKeyIntent.
    if (press.has(Modifier::command)) {
        if (auto intent = commandCharacterIntent(press)) {
            return intent;
        }
    }
    const bool isReturn = press.namedKey == Named::returnKey || press.namedKey == Named::enter;
    // Has to come before namedKeyIntent, which returns nothing for Return with Shift. Only Shift
    // alone counts; adding another modifier skips the line break.
    if (isReturn && press.modifiers == std::set{Modifier::shift}) {
        return Intents::InsertLineBreak{};
    }
    if (!press.namedKey) {
        return std::nullopt;
    }
    return namedKeyIntent(press, *press.namedKey);
}

} // namespace kestrovane::LauncherKeyEventTranslation
