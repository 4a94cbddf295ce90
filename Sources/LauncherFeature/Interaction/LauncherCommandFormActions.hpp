#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

struct CommandFormDocument;

// The actions a shown form offers from the keyboard: all of them in the palette,
// each by its own shortcut from whichever field has the focus.
namespace LauncherCommandFormActions {

// The form's actions in order; a form that names none offers its submission alone.
[[nodiscard]] std::vector<LauncherAction> paletteActions(const CommandFormDocument& form);

// The action whose shortcut `candidate` is. Keys that type into a field (Space, or
// a key with Shift alone) run no action.
[[nodiscard]] std::optional<LauncherAction> shortcutAction(const CommandFormDocument& form,
                                                           const LauncherKeyboardShortcut& candidate);

// Running `action` is submitting the form: it is the form's first action.
[[nodiscard]] bool submits(const CommandFormDocument& form, const LauncherAction& action);
// `action` is one of the form's.
[[nodiscard]] bool offers(const CommandFormDocument& form, const LauncherAction& action);

} // namespace LauncherCommandFormActions
} // namespace kestrovane
