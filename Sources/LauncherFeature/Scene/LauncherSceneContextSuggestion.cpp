/*
 * Chooses what the context card shows and whether it is drawn as selected. Both answers come from
 * one projection and look up the tracking command the same way, so card and selection refer to the
 * same command.
 */
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"

#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"

namespace kestrovane::LauncherSceneContextSuggestionView {

std::optional<LauncherCommand> contextTrackingCommand(const LauncherScenePresentationProjection& projection) {
    return LauncherSearchSurfaceState::trackingResultCommand(projection.searchSurfaceResult());
}

ContextSuggestionCardContent content(const LauncherScenePresentationProjection& projection) {
    using Content = ContextSuggestionCardContent;
    if (projection.showsScheduleOverview()) {
        const auto& commands = projection.snapshot().scope.scheduleCommands;
        return {Content::Schedule{.commands = commands,
                                  .isListCut = commands.size() >=
                                               static_cast<std::size_t>(LauncherModuleDefaults::scheduleEventLimit)}};
    }
    if (auto command = contextTrackingCommand(projection)) {
        return {Content::Tracking{std::move(*command)}};
    }
    return {Content::Schedule{}};
}

bool isSelected(const LauncherScenePresentationProjection& projection) {
    // Needs no test for the schedule overview: that takes a blank query and no opened tracking
    // command, and then the projection's search surface result, and with it this command, is
    // empty.
    const auto command = contextTrackingCommand(projection);
    const auto& snapshot = projection.snapshot();
    return command && !snapshot.media.isSelected && snapshot.search.selectedCommandID == command->id();
}

} // namespace kestrovane::LauncherSceneContextSuggestionView
