/*
 * Flattens the snapshot, the projection and the scene state into the plain values the key router
 * decides with, so that a key handler can keep a copy after all three are gone. The lifecycle
 * modifier also takes its document flag and its tracking event count from here.
 */
#include "LauncherFeature/Scene/LauncherSceneInteractionProjection.hpp"

#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherShowResultsButton.hpp"

namespace kestrovane {

LauncherViewKeyRouter::Snapshot LauncherSceneInteractionProjection::keyRoutingSnapshot() const {
    const auto& documents = snapshot.presentation;
    const auto inlineResult = presentation.inlineResult();
    // A camera command counts as a presented document here, while the projection's own document
    // test covers auth, form and detail documents only. The two can therefore differ while the
    // camera is open.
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
        .hasAdditionalSearchResults = LauncherShowResultsButton::hasAdditionalResults(presentation.listSections()),
        .hasInlineArguments = !snapshot.search.selectedInlineArguments.empty(),
        .hasFormDocument = documents.formDocument.has_value(),
        .hasAuthDocument = documents.authDocument.has_value(),
    };
}

} // namespace kestrovane
