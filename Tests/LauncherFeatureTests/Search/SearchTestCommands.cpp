/*
 * Builds the launcher commands used by the search tests from a short list of fields. The tracking
 * builder fills in a parcel's content and title and then goes through the general one. The last
 * function turns index positions into ids, so that results given as positions compare like lists
 * of commands.
 */
#include "SearchTestCommands.hpp"

namespace kestrovane::searchtests {

LauncherCommand makeCommand(CommandFields fields) {
    // The id is copied here, not moved, because the no-op action below reads it again.
    LauncherCommandIdentity identity(fields.id, fields.category, fields.sectionTitle, fields.sectionSubtitle,
                                     fields.usageKey, fields.policy);
    LauncherCommandPresentation presentation;
    presentation.title = fields.title;
    presentation.subtitle = fields.subtitle;
    return LauncherCommand(std::move(identity), std::move(presentation), std::move(fields.content), fields.calendar,
                           LauncherCommandSearchMetadata(fields.keywords, fields.priority),
                           LauncherCommandExecution{CommandAction::Noop{fields.id}, false});
}

LauncherCommand makeTrackingCommand(std::string id, std::string trackingNumber) {
    LauncherTrackingContent content;
    // Copied, since the title still needs the number.
    content.trackingNumber = trackingNumber;
    return makeCommand({.id = std::move(id),
                        .title = "Parcel " + trackingNumber,
                        .category = CommandCategory::tracking,
                        .content = std::move(content)});
}

std::vector<std::string> ids(const std::vector<std::uint32_t>& positions,
                             const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> result;
    for (const auto position : positions) {
        // A position past the end throws from at() and fails the test, where plain indexing would
        // be undefined behaviour.
        result.push_back(commands.at(position).id());
    }
    return result;
}

} // namespace kestrovane::searchtests
