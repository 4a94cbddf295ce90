/*
 * Decides which actions a form offers and what a key or a chosen action means for it. Everything
 * derives from one list, paletteActions, which is never empty because a form without actions gets
 * a single submission built for it. Shortcuts are matched against that list, membership is tested
 * in it, and its first entry stands for submitting.
 */
#include "LauncherFeature/Interaction/LauncherCommandFormActions.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "LauncherFeature/Navigation/LauncherActionShortcutMatcher.hpp"

#include <algorithm>

namespace kestrovane::LauncherCommandFormActions {

namespace {

using Modifier = LauncherKeyboardShortcut::Modifier;

LauncherAction submission(const CommandFormDocument& form) {
    return LauncherAction::symbol(form.id + ":submit", form.submitTitle, "", "return", std::nullopt, form.submitAction,
                                  false);
}

} // namespace

std::vector<LauncherAction> paletteActions(const CommandFormDocument& form) {
    return form.actions.empty() ? std::vector{submission(form)} : form.actions;
}

std::optional<LauncherAction> shortcutAction(const CommandFormDocument& form,
                                             const LauncherKeyboardShortcut& candidate) {
    // none_of is true for an empty modifier list, so a bare key and Shift alone both count as
    // typing, while Ctrl+Shift goes on to the matcher.
    const bool types = std::none_of(candidate.modifiers.begin(), candidate.modifiers.end(),
                                    [](Modifier modifier) { return modifier != Modifier::shift; });
    if (types) {
        return std::nullopt;
    }
    return LauncherActionShortcutMatcher::match(candidate, paletteActions(form));
}

bool submits(const CommandFormDocument& form, const LauncherAction& action) {
    return paletteActions(form).front() == action;
}

bool offers(const CommandFormDocument& form, const LauncherAction& action) {
    const auto actions = paletteActions(form);
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace kestrovane::LauncherCommandFormActions
