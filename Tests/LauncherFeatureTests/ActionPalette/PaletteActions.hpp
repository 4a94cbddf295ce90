/*
 * Builds a small LauncherAction for palette tests whose command does nothing; an empty title is
 * replaced by the id, so tests that ignore titles can omit them.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"

#include <optional>
#include <string>

namespace kestrovane::test {

inline LauncherAction paletteAction(const std::string& id, const std::string& title = "",
                                    std::optional<LauncherKeyboardShortcut> shortcut = std::nullopt) {
    LauncherAction action{.id = id, .title = title.empty() ? id : title, .commandAction = CommandAction::Noop{id}};
    action.shortcut = std::move(shortcut);
    return action;
}

} // namespace kestrovane::test
