#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// A global hot key as preferences store it: a virtual key code and a modifier
// mask in the classic Mac layout, so stored values stay as they always were.
// LinuxKeyMapping turns both into X11 keys; the texts name the Linux keys.
struct KeyboardShortcutDescriptor {
    static constexpr std::uint32_t commandModifier = 0x100;  // Ctrl on Linux
    static constexpr std::uint32_t shiftModifier = 0x200;    // Shift
    static constexpr std::uint32_t optionModifier = 0x800;   // Alt
    static constexpr std::uint32_t controlModifier = 0x1000; // Super

    // The launcher's hot key: Ctrl+Space.
    static const KeyboardShortcutDescriptor launcherShortcut;
    // Default hot keys. The clipboard history's and the confetti's take Super in
    // place of Ctrl, since Ctrl+Shift+V and Ctrl+Shift+C are paste and copy in
    // terminals: Shift+Super+V and Shift+Super+C.
    static const KeyboardShortcutDescriptor clipboardHistoryShortcut;
    static const KeyboardShortcutDescriptor confettiShortcut;
    // Call mute: Ctrl+Alt+Super+M.
    static const KeyboardShortcutDescriptor callMuteShortcut;

    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;

    bool operator==(const KeyboardShortcutDescriptor&) const = default;

    // The modifier names and the key name joined by "+", e.g. "Ctrl+Shift+V".
    [[nodiscard]] std::string displayText() const;

    // The names of the four modifier bits set in `modifiers`, always in the order
    // Ctrl, Alt, Shift, Super; other bits are ignored.
    [[nodiscard]] static std::vector<std::string> modifierSymbols(std::uint32_t modifiers);

    // The key's name, or "Key " and the code for keys without one.
    [[nodiscard]] static std::string keyName(std::uint32_t keyCode);
};

inline constexpr KeyboardShortcutDescriptor KeyboardShortcutDescriptor::launcherShortcut{
    49, KeyboardShortcutDescriptor::commandModifier};
inline constexpr KeyboardShortcutDescriptor KeyboardShortcutDescriptor::clipboardHistoryShortcut{
    9, KeyboardShortcutDescriptor::controlModifier | KeyboardShortcutDescriptor::shiftModifier};
inline constexpr KeyboardShortcutDescriptor KeyboardShortcutDescriptor::confettiShortcut{
    8, KeyboardShortcutDescriptor::controlModifier | KeyboardShortcutDescriptor::shiftModifier};
inline constexpr KeyboardShortcutDescriptor KeyboardShortcutDescriptor::callMuteShortcut{
    46, KeyboardShortcutDescriptor::controlModifier | KeyboardShortcutDescriptor::optionModifier |
            KeyboardShortcutDescriptor::commandModifier};

// Coded as {"keyCode": n, "modifiers": n}; decoding throws JsonDecodingError when
// either member is missing or not an unsigned 32-bit integer.
void to_json(nlohmann::json& json, const KeyboardShortcutDescriptor& descriptor);
void from_json(const nlohmann::json& json, KeyboardShortcutDescriptor& descriptor);

} // namespace kestrovane

template <> struct std::hash<kestrovane::KeyboardShortcutDescriptor> {
    std::size_t operator()(const kestrovane::KeyboardShortcutDescriptor& descriptor) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{descriptor.keyCode} << 32) | descriptor.modifiers);
    }
};
