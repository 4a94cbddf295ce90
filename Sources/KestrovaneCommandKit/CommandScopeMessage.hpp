#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;

// A message an extension gave while it loaded the list a scope shows (a toast):
// the launcher shows it as its feedback, never as a row. A scope's answer is a
// list of commands, so the message travels among them as one carrier command,
// which the launcher takes out before it shows the list.
struct CommandScopeMessage {
    std::string text{};
    CommandExecutionFeedback::Phase phase = CommandExecutionFeedback::Phase::success;

    bool operator==(const CommandScopeMessage&) const = default;

    // The command that carries this message among a scope's commands; run by
    // anything that does not take it out, it reports the message.
    [[nodiscard]] LauncherCommand carrier() const;
    // Takes every carrier out of `commands` and answers the last one's message.
    [[nodiscard]] static std::optional<CommandScopeMessage> takeFrom(std::vector<LauncherCommand>& commands);
};

} // namespace kestrovane
