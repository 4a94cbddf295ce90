#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"

#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"

namespace kestrovane::LauncherSceneContextSuggestionView {

std::optional<LauncherCommand> contextTrackingCommand(const LauncherScenePresentationProjection& projection) {
    return LauncherSearchSurfaceState::trackingResultCommand(projection.searchSurfaceResult());
}

ContextSuggestionCardContent content(const LauncherScenePresentationProjection& projection) {
    using Content = ContextSuggestionCardContent;
    if (projection.showsScheduleOverview()) {
        return {Content::Schedule{projection.snapshot().scope.scheduleCommands}};
    }
    if (auto command = contextTrackingCommand(projection)) {
        return {Content::Tracking{std::move(*command)}};
    }
    return {Content::Schedule{}};
}

bool isSelected(const LauncherScenePresentationProjection& projection) {
    const auto command = contextTrackingCommand(projection);
    const auto& snapshot = projection.snapshot();
    return command && !snapshot.media.isSelected && snapshot.search.selectedCommandID == command->id();
}

} // namespace kestrovane::LauncherSceneContextSuggestionView
