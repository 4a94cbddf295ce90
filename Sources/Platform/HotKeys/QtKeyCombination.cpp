/*
 * Translates a stored shortcut into the single integer Qt uses for a key with its modifiers. The
 * stored key code first becomes an X11 keysym, qtKey() turns that into a Qt key, and the
 * shortcut's modifier bits are then added. A key that fails either look-up gives no combination at
 * all, not a partial one.
 */
#include "Platform/HotKeys/QtKeyCombination.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"

#include <QChar>
#include <QKeyCombination>

#include <array>
#include <utility>

namespace kestrovane {
namespace {

// The X11 keysyms of the keys a shortcut may use beyond printable characters.
constexpr std::array<std::pair<std::uint32_t, Qt::Key>, 19> namedKeyCodes = {{
    {0xFF1B, Qt::Key_Escape}, {0xFF0D, Qt::Key_Return},     {0xFF09, Qt::Key_Tab},   {0xFF08, Qt::Key_Backspace},
    {0xFFFF, Qt::Key_Delete}, {0xFF63, Qt::Key_Insert},     {0xFF50, Qt::Key_Home},  {0xFF57, Qt::Key_End},
    {0xFF55, Qt::Key_PageUp}, {0xFF56, Qt::Key_PageDown},   {0xFF51, Qt::Key_Left},  {0xFF52, Qt::Key_Up},
    {0xFF53, Qt::Key_Right},  {0xFF54, Qt::Key_Down},       {0xFF8D, Qt::Key_Enter}, {0xFF61, Qt::Key_Print},
    {0xFF13, Qt::Key_Pause},  {0xFF14, Qt::Key_ScrollLock}, {0xFF67, Qt::Key_Menu},
}};

// Tries the ranges that can be computed first, then the table, and last the character the keysym
// stands for. The keypad's digits alone bring a modifier with them.
std::optional<std::pair<Qt::Key, Qt::KeyboardModifiers>> qtKey(std::uint32_t keysym) {
    if (keysym >= 0x20 && keysym <= 0x7E) { // Qt names printable keys by their upper-case character
        // 'a' (0x61) becomes 0x41, which is Qt::Key_A; digits and punctuation pass unchanged.
        const auto character = keysym >= 'a' && keysym <= 'z' ? keysym - 'a' + 'A' : keysym;
        return std::pair(static_cast<Qt::Key>(character), Qt::KeyboardModifiers());
    }
    if (keysym >= 0xFFBE && keysym <= 0xFFD1) { // F1 to F20
        // The keysyms and Qt's keys both run in sequence: 0xFFC2 is 4 past 0xFFBE and gives
        // Key_F5.
        return std::pair(static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(keysym - 0xFFBE)), Qt::KeyboardModifiers());
    }
    if (keysym >= 0xFFB0 && keysym <= 0xFFB9) { // the keypad's digits
        // KeypadModifier keeps keypad 5 (0xFFB5) distinct from the 5 of the main row.
        return std::pair(static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(keysym - 0xFFB0)),
                         Qt::KeyboardModifiers(Qt::KeypadModifier));
    }
    for (const auto& [named, key] : namedKeyCodes) {
        if (named == keysym) {
            return std::pair(key, Qt::KeyboardModifiers());
        }
    }
    if (const auto character = LinuxKeyMapping::characterOfKeysym(keysym)) { // Qt names these by their capital too
        return std::pair(static_cast<Qt::Key>(QChar::toUpper(static_cast<char32_t>(*character))),
                         Qt::KeyboardModifiers());
    }
    return std::nullopt;
}

} // namespace

std::optional<int> qtKeyCombination(const KeyboardShortcutDescriptor& shortcut) {
    const auto keysym = LinuxKeyMapping::keysymForKeyCode(shortcut.keyCode);
    const auto key = keysym ? qtKey(*keysym) : std::nullopt;
    if (!key) {
        return std::nullopt;
    }
    // Starts from the key's own modifiers, so KeypadModifier survives.
    auto modifiers = key->second;
    // Command maps to Ctrl and control to Meta, so the two stay distinct.
    const auto set = [&](std::uint32_t bit, Qt::KeyboardModifier modifier) {
        if ((shortcut.modifiers & bit) != 0) {
            modifiers |= modifier;
        }
    };
    set(KeyboardShortcutDescriptor::commandModifier, Qt::ControlModifier);
    set(KeyboardShortcutDescriptor::optionModifier, Qt::AltModifier);
    set(KeyboardShortcutDescriptor::shiftModifier, Qt::ShiftModifier);
    set(KeyboardShortcutDescriptor::controlModifier, Qt::MetaModifier);
    // Command with the keysym of "a" gives 0x04000000 | 0x41 = 0x04000041.
    return QKeyCombination(modifiers, key->first).toCombined();
}

} // namespace kestrovane
