#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <string>
#include <string_view>

namespace kestrovane {

class UserDefaultsStore;

// A global hot key's switch and keys in the preferences store, under
// "<name>ShortcutEnabled", "<name>ShortcutKeyCode" and "<name>ShortcutModifiers".
class StoredGlobalShortcut {
public:
    explicit StoredGlobalShortcut(std::string_view name);

    // Reads each value on its own: a missing one, one of another kind, or a key code
    // or modifier mask outside the unsigned 32-bit range leaves what the argument holds.
    void load(const UserDefaultsStore& defaults, bool& isEnabled, KeyboardShortcutDescriptor& shortcut) const;
    void save(UserDefaultsStore& defaults, bool isEnabled, const KeyboardShortcutDescriptor& shortcut) const;

private:
    std::string enabledKey_;
    std::string keyCodeKey_;
    std::string modifiersKey_;
};

} // namespace kestrovane
