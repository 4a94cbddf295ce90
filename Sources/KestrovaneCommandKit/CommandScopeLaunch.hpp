#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// Another command of its extension that a command launched while the list its
// scope shows loaded (from its own work, not from an action the user chose):
// the launcher runs it as if the user had chosen it. A scope's answer is a list
// of commands, so the launch travels among them as one carrier command, which
// the launcher takes out before it shows the list.
struct CommandScopeLaunch {
    LauncherCommand command;

    bool operator==(const CommandScopeLaunch&) const = default;

    // The command that carries this launch among a scope's commands; run by
    // anything that does not take it out, it runs the launched command.
    [[nodiscard]] LauncherCommand carrier() const;
    // Takes every carrier out of `commands` and answers the last one's launch.
    [[nodiscard]] static std::optional<CommandScopeLaunch> takeFrom(std::vector<LauncherCommand>& commands);
};

} // namespace kestrovane
