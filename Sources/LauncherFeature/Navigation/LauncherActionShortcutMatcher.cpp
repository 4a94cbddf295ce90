/*
 * Finds the action that a key press stands for, given one or more readings of that press as
 * candidates. Candidates are filtered first, then the actions are searched in order; the
 * single-candidate form goes through the same path.
 */
#include "LauncherFeature/Navigation/LauncherActionShortcutMatcher.hpp"

#include <algorithm>

namespace kestrovane::LauncherActionShortcutMatcher {

std::optional<LauncherAction> match(const std::vector<LauncherKeyboardShortcut>& candidates,
                                    const std::vector<LauncherAction>& actions) {
    std::vector<LauncherKeyboardShortcut> usable;
    for (const auto& candidate : candidates) {
        const auto* named = std::get_if<LauncherKeyboardShortcut::Key::Named>(&candidate.key.value);
        const bool isSpace = named && *named == LauncherKeyboardShortcut::Key::Named::space;
        // Without modifiers only space passes, so a bare Return or arrow key finds nothing here
        // even if an action lists it.
        if (!candidate.modifiers.empty() || isSpace) {
            usable.push_back(candidate);
        }
    }
    if (usable.empty()) {
        return std::nullopt;
    }
    // The order of `actions` decides, not that of the candidates: when two actions match, the
    // earlier one wins.
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const LauncherAction& action) {
        return action.shortcut && std::find(usable.begin(), usable.end(), *action.shortcut) != usable.end();
    });
    return found == actions.end() ? std::nullopt : std::optional(*found);
}

std::optional<LauncherAction> match(const LauncherKeyboardShortcut& candidate,
                                    const std::vector<LauncherAction>& actions) {
    return match(std::vector<LauncherKeyboardShortcut>{candidate}, actions);
}

} // namespace kestrovane::LauncherActionShortcutMatcher
