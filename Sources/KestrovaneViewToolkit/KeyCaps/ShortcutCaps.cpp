/*
 * Builds the texts drawn on key caps: capTexts starts from the shortcut's labels and replaces the
 * last with capText, which uses a symbol or short word for a named key and the key's own label
 * otherwise.
 */
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"

namespace kestrovane::ShortcutCaps {
namespace {

using Named = LauncherKeyboardShortcut::Key::Named;

std::string_view namedKeyCap(Named named) {
    switch (named) {
    case Named::returnKey:
    case Named::enter:
        return "↩";
    case Named::deleteBackward:
        return "⌫";
    case Named::deleteForward:
        return "Del";
    case Named::tab:
        return "⇥";
    case Named::arrowUp:
        return "↑";
    case Named::arrowDown:
        return "↓";
    case Named::arrowLeft:
        return "←";
    case Named::arrowRight:
        return "→";
    case Named::pageUp:
        return "⇞";
    case Named::pageDown:
        return "⇟";
    case Named::home:
        return "↖";
    case Named::end:
        return "↘";
    case Named::space:
        return "␣";
    case Named::escape:
        return "Esc";
    }
    // Reached only by a value without a case above; its cap text is empty.
    return {};
}

} // namespace

std::string capText(const LauncherKeyboardShortcut::Key& key) {
    if (const auto* named = std::get_if<Named>(&key.value)) {
        return std::string(namedKeyCap(*named));
    }
    return key.label();
}

std::vector<std::string> capTexts(const LauncherKeyboardShortcut& shortcut) {
    // The labels already hold the modifiers of the pressed form in this desktop's order;
    // only the key's cap differs from its label.
    auto caps = shortcut.labels();
    // Relies on the labels being non-empty with the key last: Shift with tab keeps its "Shift"
    // label and ends in "⇥".
    caps.back() = capText(shortcut.pressedForm().key);
    return caps;
}

} // namespace kestrovane::ShortcutCaps
