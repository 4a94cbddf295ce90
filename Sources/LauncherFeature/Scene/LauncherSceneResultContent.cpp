/*
 * Turns a projection into the plain values that the command list and its detail preview are drawn
 * from. commandListSnapshot gathers them, taking derived values from the projection and the rest
 * straight from its snapshot, and calls selectedTrackingTimelineEventScrollID for the timeline
 * row. previewDocument and isTrackingCommandSelected need the snapshot alone. The functions keep
 * no state of their own and return their results by value.
 */
#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"

#include "LauncherFeature/Scene/LauncherGlassSurfaceID.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

namespace kestrovane::LauncherSceneResultContentView {

namespace {

// An absent command gives an absent id, not an empty string.
std::optional<std::string> idOf(const std::optional<LauncherCommand>& command) {
    return command ? std::optional(command->id()) : std::nullopt;
}

// The clipboard flag is tested first, so it wins if both flags are set; a scope with neither gets
// the text for commands.
LauncherCommandListEmptyStateContent::List emptyList(const LauncherSceneSnapshot::Scope& scope) {
    using List = LauncherCommandListEmptyStateContent::List;
    return scope.isClipboardActive ? List::clipboardHistory : scope.isScheduleActive ? List::schedule : List::commands;
}

} // namespace

std::optional<std::string>
selectedTrackingTimelineEventScrollID(const LauncherScenePresentationProjection& projection) {
    const auto command = projection.activeTrackingTimelineCommand();
    // Points into the content of `command`, so that local copy has to live for as long as
    // `tracking` is read.
    const auto* tracking = command ? command->content().trackingContent() : nullptr;
    if (!tracking || tracking->events.empty()) {
        return std::nullopt;
    }
    // The index is passed on as stored, without a check against the events;
    // LauncherSceneSurfaceOperations brings it into range when it clamps or moves the selection.
    return LauncherGlassSurfaceID::trackingTimeline(command->id(),
                                                    projection.state().selectedTrackingTimelineEventIndex());
}

LauncherCommandListSnapshot commandListSnapshot(const LauncherScenePresentationProjection& projection) {
    const auto& snapshot = projection.snapshot();
    const auto& search = snapshot.search;
    const auto& scope = snapshot.scope;
    const auto inlineResult = projection.inlineResult();
    // `visibleCommands` is in ranking order while the sections are in display order, so
    // visibleCommandsFirstID need not name the first row drawn. It stays absent for an empty list,
    // where calling front() would be undefined.
    return {
        .sections = projection.drawnListSections(),
        .selectedCommandID = search.selectedCommandID,
        .inlineResultID = idOf(inlineResult),
        .expandedTrackingCommandID = snapshot.presentation.expandedTrackingCommandID,
        .expandedTrackingNumber = snapshot.presentation.expandedTrackingNumber,
        .activeTrackingTimelineCommandID = idOf(projection.activeTrackingTimelineCommand()),
        .selectedTrackingTimelineEventScrollID = selectedTrackingTimelineEventScrollID(projection),
        .selectedTrackingTimelineEventIndex = projection.state().selectedTrackingTimelineEventIndex(),
        .visibleCommandsFirstID =
            search.visibleCommands.empty() ? std::nullopt : std::optional(search.visibleCommands.front().id()),
        // The now-playing reading carries no track identity yet.
        .mediaSuggestionPlaybackID = std::nullopt,
        .commandScopeTitle = scope.title,
        .iconPresentationContext = scope.commandIconPresentationContext,
        .presentationRevision = snapshot.presentation.revision,
        .isMediaPlaybackSelected = snapshot.media.isSelected,
        .isCommandScopeLoading = scope.isLoading,
        .areResultsComing = search.areResultsComing,
        .isCommandScopeActive = scope.isActive,
        .shouldScrollToSelection = snapshot.selection.shouldScroll,
        .isFirstVisibleResultSelected = snapshot.selection.isFirstVisibleResultSelected,
        .shouldScrollToTopOnPresentation = projection.shouldScrollToTopOnPresentation(),
        .hidesTrackingHeaders = inlineResult && inlineResult->identity().category == CommandCategory::tracking,
        .emptyStateContent = LauncherCommandListEmptyStateContent::emptyStateContent(emptyList(scope), search.query,
                                                                                     search.haveFilesBeenSearched),
    };
}

std::optional<CommandDetailDocument> previewDocument(const LauncherSceneSnapshot& snapshot) {
    const auto& selected = snapshot.search.selectedCommand;
    if (!snapshot.scope.isActive || snapshot.scope.isClipboardActive || !selected) {
        return std::nullopt;
    }
    // Sees through a clipboard entry to its own preview, which may be absent.
    const auto* document = selected->content().detailDocument();
    // Copied, because the pointer leads into the snapshot's selected command and the result may be
    // kept longer than the snapshot.
    return document ? std::optional(*document) : std::nullopt;
}

bool isTrackingCommandSelected(const LauncherSceneSnapshot& snapshot, const LauncherCommand& command) {
    // An absent selectedCommandID compares unequal to every id, so no selection gives false.
    return !snapshot.media.isSelected && snapshot.search.selectedCommandID == command.id();
}

} // namespace kestrovane::LauncherSceneResultContentView
