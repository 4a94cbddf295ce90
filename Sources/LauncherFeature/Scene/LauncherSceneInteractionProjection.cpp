#include "LauncherFeature/Scene/LauncherSceneInteractionProjection.hpp"

#include "LauncherFeature/Scene/LauncherSceneState.hpp"

#include <algorithm>

namespace kestrovane {

LauncherViewKeyRouter::Snapshot LauncherSceneInteractionProjection::keyRoutingSnapshot() const {
    const auto& documents = snapshot.presentation;
    const auto inlineResult = presentation.inlineResult();
    const auto sections = presentation.listSections();
    return {
        .hasPresentedDocument =
            documents.authDocument || documents.formDocument || documents.detailDocument || snapshot.camera.command,
        .hasOpenedTrackingCommand = documents.openedTrackingCommand.has_value(),
        .hasActiveTrackingTimelineCommand = presentation.activeTrackingTimelineCommand().has_value(),
        .activeTrackingTimelineEventCount = presentation.activeTrackingTimelineEventCount(),
        .hasInlineResult = inlineResult.has_value(),
        .inlineResultIsTracking = inlineResult && inlineResult->identity().category == CommandCategory::tracking,
        .isInlineResultsExpanded = state.isInlineResultsExpanded(),
        .isActionPaletteVisible = snapshot.menus.isActionPaletteVisible,
        .isSystemMenuVisible = snapshot.menus.isSystemMenuVisible,
        .isShowResultsSelected = state.isShowResultsSelected(),
        .hasAdditionalSearchResults = std::any_of(
            sections.begin(), sections.end(), [](const CommandSection& section) { return !section.commands.empty(); }),
    };
}

} // namespace kestrovane
