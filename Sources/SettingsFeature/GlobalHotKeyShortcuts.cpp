/*
 * Answers which global hot key already holds a shortcut and words the message for a refused one.
 * ownerOf() pairs each owner with its current shortcut and searches the pairs; refusal() then
 * turns the owner it found into text through ownerName().
 */
#include "SettingsFeature/GlobalHotKeyShortcuts.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace kestrovane {
namespace {

std::string ownerName(GlobalHotKeyOwner owner) {
    switch (owner) {
    case GlobalHotKeyOwner::launcher:
        return "the launcher’s hot key";
    case GlobalHotKeyOwner::clipboardHistory:
        return "the clipboard history’s hot key";
    case GlobalHotKeyOwner::confetti:
        return "the confetti hot key";
    case GlobalHotKeyOwner::callMute:
        return "the call mute hot key";
    }
    return "the launcher’s hot key";
}

} // namespace

std::optional<GlobalHotKeyOwner> GlobalHotKeyShortcuts::ownerOf(const KeyboardShortcutDescriptor& shortcut,
                                                                GlobalHotKeyOwner taker) const {
    // The order settles ties: if two entries held the same shortcut, the earlier would be
    // reported, the launcher first.
    const std::array<std::pair<GlobalHotKeyOwner, std::optional<KeyboardShortcutDescriptor>>, 4> held = {{
        {GlobalHotKeyOwner::launcher, KeyboardShortcutDescriptor::launcherShortcut},
        {GlobalHotKeyOwner::clipboardHistory, clipboardHistory},
        {GlobalHotKeyOwner::confetti, confetti},
        {GlobalHotKeyOwner::callMute, callMute},
    }};
    for (const auto& [owner, ownersShortcut] : held) {
        // Skipping the taker lets a hot key be given its own shortcut again. An empty optional
        // never equals a shortcut, so a feature without one blocks nothing.
        if (owner != taker && ownersShortcut == shortcut) {
            return owner;
        }
    }
    return std::nullopt;
}

std::string GlobalHotKeyShortcuts::refusal(const KeyboardShortcutDescriptor& shortcut, GlobalHotKeyOwner owner) {
    return fmt::format("{} is {}; choose another shortcut.", shortcut.displayText(), ownerName(owner));
}

} // namespace kestrovane
