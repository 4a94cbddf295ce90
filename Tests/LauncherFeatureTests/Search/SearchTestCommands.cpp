#include "SearchTestCommands.hpp"

namespace kestrovane::searchtests {

LauncherCommand makeCommand(CommandSpec spec) {
    LauncherCommandIdentity identity(spec.id, spec.category, spec.sectionTitle, spec.sectionSubtitle, spec.usageKey,
                                     spec.policy);
    LauncherCommandPresentation presentation;
    presentation.title = spec.title;
    presentation.subtitle = spec.subtitle;
    return LauncherCommand(std::move(identity), std::move(presentation), std::move(spec.content), spec.calendar,
                           LauncherCommandSearchMetadata(spec.keywords, spec.priority),
                           LauncherCommandExecution{CommandAction::Noop{spec.id}, false});
}

LauncherCommand makeTrackingCommand(std::string id, std::string trackingNumber) {
    LauncherTrackingContent content;
    content.trackingNumber = trackingNumber;
    return makeCommand({.id = std::move(id),
                        .title = "Parcel " + trackingNumber,
                        .category = CommandCategory::tracking,
                        .content = std::move(content)});
}

std::vector<std::string> ids(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands) {
        result.push_back(command.id());
    }
    return result;
}

std::vector<std::string> ids(const std::vector<const LauncherCommand*>& commands) {
    std::vector<std::string> result;
    for (const auto* command : commands) {
        result.push_back(command->id());
    }
    return result;
}

} // namespace kestrovane::searchtests
