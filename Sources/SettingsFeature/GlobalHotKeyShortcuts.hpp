#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The application's global hot keys; a shortcut belongs to one of them at most.
enum class GlobalHotKeyOwner { launcher, clipboardHistory, confetti, callMute };

// The shortcuts the global hot keys stand for now: the launcher's fixed Ctrl+Space,
// and each feature's stored shortcut while it is switched on.
struct GlobalHotKeyShortcuts {
    std::optional<KeyboardShortcutDescriptor> clipboardHistory;
    std::optional<KeyboardShortcutDescriptor> confetti;
    std::optional<KeyboardShortcutDescriptor> callMute;

    // The hot key other than `taker` whose shortcut `shortcut` is, if any.
    [[nodiscard]] std::optional<GlobalHotKeyOwner> ownerOf(const KeyboardShortcutDescriptor& shortcut,
                                                           GlobalHotKeyOwner taker) const;
    // What the recorder says when `shortcut` is refused because `owner` has it.
    [[nodiscard]] static std::string refusal(const KeyboardShortcutDescriptor& shortcut, GlobalHotKeyOwner owner);
};

} // namespace kestrovane
