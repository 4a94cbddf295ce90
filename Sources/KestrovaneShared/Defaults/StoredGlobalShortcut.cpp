/*
 * Keeps one shortcut as three separate preferences, whose keys are built once from the name so
 * that load and save use the same ones.
 */
#include "KestrovaneShared/Defaults/StoredGlobalShortcut.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane {

StoredGlobalShortcut::StoredGlobalShortcut(std::string_view name)
    : enabledKey_(std::string(name) + "ShortcutEnabled"), keyCodeKey_(std::string(name) + "ShortcutKeyCode"),
      modifiersKey_(std::string(name) + "ShortcutModifiers") {}

void StoredGlobalShortcut::load(const UserDefaultsStore& defaults, bool& isEnabled,
                                KeyboardShortcutDescriptor& shortcut) const {
    // The arguments serve as their own fallbacks, so they must hold the defaults before the call.
    isEnabled = defaults.boolValue(enabledKey_).value_or(isEnabled);
    shortcut.keyCode = defaults.unsigned32Value(keyCodeKey_).value_or(shortcut.keyCode);
    shortcut.modifiers = defaults.unsigned32Value(modifiersKey_).value_or(shortcut.modifiers);
}

void StoredGlobalShortcut::save(UserDefaultsStore& defaults, bool isEnabled,
                                const KeyboardShortcutDescriptor& shortcut) const {
    // Each setter stores and notifies on its own, so an observer told of the switch may still read
    // the former key code.
    defaults.setBool(enabledKey_, isEnabled);
    defaults.setInteger(keyCodeKey_, shortcut.keyCode);
    defaults.setInteger(modifiersKey_, shortcut.modifiers);
}

} // namespace kestrovane
