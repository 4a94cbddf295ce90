/*
 * Builds launcher commands with only an identity, a title and an execution filled in, singly or as
 * a list made from ids.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// A command for interaction tests; the title defaults to the id.
inline LauncherCommand makeCommandOfCategory(const std::string& id,
                                             CommandCategory category = CommandCategory::applications,
                                             CommandAction action = CommandAction::Noop{"ran"}, bool dismisses = false,
                                             std::string title = {}) {
    // An empty title falls back to the id, so a command made from "app" alone is also titled
    // "app".
    return LauncherCommand(LauncherCommandIdentity(id, category),
                           LauncherCommandPresentation{.title = title.empty() ? id : std::move(title)},
                           LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{std::move(action), dismisses});
}

inline std::vector<LauncherCommand> makeCommands(const std::vector<std::string>& ids) {
    // The result keeps the order of the ids; a repeated id gives two equal commands and an empty
    // list gives none.
    std::vector<LauncherCommand> commands;
    for (const auto& id : ids) {
        commands.push_back(makeCommandOfCategory(id));
    }
    return commands;
}

} // namespace kestrovane::test
