/*
 * Turns a message into a command that can travel in a plain list, and back. The phase travels in
 * the id and the text in the title, so both directions have to agree on the prefix and on the
 * phase names.
 */
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace kestrovane {

namespace {

using Phase = CommandExecutionFeedback::Phase;

// The carrier's id names the phase: "scope-message:success", "scope-message:failure".
constexpr std::string_view carrierPrefix = "scope-message:";

// The rest of the id must match a phase name exactly. With any other rest this gives none, and the
// command stays in the list.
std::optional<Phase> carriedPhase(const LauncherCommand& command) {
    const std::string_view id = command.id();
    if (!id.starts_with(carrierPrefix) || !command.execution().action.is<CommandAction::Noop>()) {
        return std::nullopt;
    }
    return fromName<Phase>(id.substr(carrierPrefix.size()));
}

} // namespace

LauncherCommand CommandScopeMessage::carrier() const {
    auto id = std::string(carrierPrefix) + std::string(name(phase));
    // The text is stored twice: takeFrom reads it back from the title, while the action holds it
    // for a carrier that is run instead.
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions), {.title = text}, {}, std::nullopt,
                           LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{.action = CommandAction::Noop{text}});
}

std::optional<CommandScopeMessage> CommandScopeMessage::takeFrom(std::vector<LauncherCommand>& commands) {
    std::optional<CommandScopeMessage> message;
    std::erase_if(commands, [&message](const LauncherCommand& command) {
        const auto phase = carriedPhase(command);
        if (phase) {
            message = CommandScopeMessage{command.presentation().title, *phase};
        }
        return phase.has_value();
    });
    return message;
}

} // namespace kestrovane
