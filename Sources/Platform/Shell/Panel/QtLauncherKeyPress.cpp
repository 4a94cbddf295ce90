/*
 * Translates a Qt key event into the launcher's own key press by looking up the named key and
 * modifiers in two tables and then working out two texts. One text is what the key gives without
 * modifiers, the other what was actually typed. Both fall back to a text derived from Qt's key
 * code.
 */
#include "Platform/Shell/Panel/QtLauncherKeyPress.hpp"

#include "Platform/Shell/Panel/X11PanelWindow.hpp"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace kestrovane {
namespace {

using Named = LauncherKeyPress::NamedKey;
using Modifier = LauncherKeyPress::Modifier;

constexpr std::array<std::pair<int, Named>, 16> namedLauncherKeys = {{
    {Qt::Key_Return, Named::returnKey},
    {Qt::Key_Enter, Named::enter},
    {Qt::Key_Backspace, Named::deleteBackward},
    {Qt::Key_Delete, Named::deleteForward},
    {Qt::Key_Tab, Named::tab},
    {Qt::Key_Backtab, Named::tab}, // what Shift+Tab reports
    {Qt::Key_Up, Named::arrowUp},
    {Qt::Key_Down, Named::arrowDown},
    {Qt::Key_Left, Named::arrowLeft},
    {Qt::Key_Right, Named::arrowRight},
    {Qt::Key_PageUp, Named::pageUp},
    {Qt::Key_PageDown, Named::pageDown},
    {Qt::Key_Home, Named::home},
    {Qt::Key_End, Named::end},
    {Qt::Key_Space, Named::space},
    {Qt::Key_Escape, Named::escape},
}};

constexpr std::array<std::pair<Qt::KeyboardModifier, Modifier>, 4> modifierKeys = {{
    {Qt::ControlModifier, Modifier::command},
    {Qt::ShiftModifier, Modifier::shift},
    {Qt::AltModifier, Modifier::option},
    {Qt::MetaModifier, Modifier::control},
}};

// Qt names printable keys by their Unicode scalar (letters upper-case); special keys lie above.
std::string textOfKey(int key) {
    if (key < 0x20 || key >= Qt::Key_Escape) {
        return {};
    }
    const auto scalar = static_cast<char32_t>(key);
    return QString::fromUcs4(&scalar, 1).toLower().toStdString();
}

bool isPrintable(const QString& text) {
    // Looks at the first character only, which is enough to tell a control character from typed
    // text.
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

LauncherKeyPress launcherKeyPress(const QKeyEvent& event) {
    LauncherKeyPress press;
    for (const auto& [qtKey, named] : namedLauncherKeys) {
        if (event.key() == qtKey) {
            // No early exit is needed, since each Qt key occurs once in the table. A key that is
            // not listed leaves namedKey at its default.
            press.namedKey = named;
        }
    }
    for (const auto& [qtModifier, modifier] : modifierKeys) {
        if (event.modifiers().testFlag(qtModifier)) {
            press.modifiers.insert(modifier);
        }
    }
    const auto fromKey = textOfKey(event.key());
    // Qt's key code already reflects Shift: on a US layout Shift+1 arrives as Key_Exclam, so the
    // fallback alone would give "!" and not "1".
    press.charactersIgnoringModifiers = X11PanelWindow::unmodifiedKeyText(event.nativeScanCode()).value_or(fromKey);
    // With Ctrl held Qt reports control characters as the text; the key says what was typed.
    press.characters = isPrintable(event.text()) ? event.text().toStdString() : fromKey;
    press.isRepeat = event.isAutoRepeat();
    return press;
}

} // namespace kestrovane
