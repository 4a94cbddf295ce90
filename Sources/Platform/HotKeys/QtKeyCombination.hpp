#pragma once

#include <optional>

namespace kestrovane {

struct KeyboardShortcutDescriptor;

// A stored shortcut as Qt writes a key combination (modifier flags with the key),
// the form desktop shortcut services speak; none for keys Qt has no name for.
[[nodiscard]] std::optional<int> qtKeyCombination(const KeyboardShortcutDescriptor& shortcut);

} // namespace kestrovane
