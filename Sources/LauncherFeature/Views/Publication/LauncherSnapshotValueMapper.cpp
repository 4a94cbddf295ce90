/*
 * Flattens the scene into plain Qt values and list rows for the views. The projection supplies
 * both the snapshot and the scene state as well as the values derived from them, while the surface
 * operations add only the loading morph's target. One call to values fills a record for each part
 * of the scene; actionRows and argumentRows build the rows of the two lists separately. Optionals
 * that hold nothing become empty strings or false, so the views have no null to handle.
 */
#include "LauncherFeature/Views/Publication/LauncherSnapshotValueMapper.hpp"

#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "LauncherFeature/Scene/InlineArgumentField.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"

#include <array>

namespace kestrovane::LauncherSnapshotValueMapper {

namespace {

// An absent command gives an empty string, which a view can't tell apart from a command whose id
// is itself empty.
QString commandID(const std::optional<LauncherCommand>& command) {
    return command ? qString(command->id()) : QString();
}

QString destinationKind(const LauncherResultContentDestination& destination) {
    // The names stand in the order of the alternatives in the destination's value. Reordering or
    // adding alternatives there means changing this array too, because the lookup below does no
    // range check.
    constexpr std::array kinds = {"auth", "form", "detail", "tracking", "list"};
    // Index 0 gives "auth" and index 4 gives "list".
    return QString::fromLatin1(kinds[destination.value.index()]);
}

QString feedbackPhase(const std::optional<CommandExecutionFeedback>& feedback) {
    if (!feedback) {
        return {};
    }
    // There is no default case, so a compiler can warn when a phase is added without a name. Such
    // a phase would reach the return below and look like no feedback at all.
    switch (feedback->phase) {
    case CommandExecutionFeedback::Phase::running:
        return QStringLiteral("running");
    case CommandExecutionFeedback::Phase::success:
        return QStringLiteral("success");
    case CommandExecutionFeedback::Phase::failure:
        return QStringLiteral("failure");
    }
    return {};
}

} // namespace

// The names stand in the same order as the cells that actionRows writes, for example "shortcut"
// third in both. The id is not among them, as a row carries it apart from its cells. Change the
// two together.
const QList<QByteArray> actionRoles = {"title", "subtitle", "shortcut", "systemImage", "isActive", "startsNewSection"};
// The same pairing holds between these names and the cells of argumentRows.
const QList<QByteArray> argumentRoles = {"title", "placeholder", "value", "required", "compact", "prompt", "isMissing"};

// Rows keep the order of the actions, and an empty list gives no rows.
std::vector<Row> actionRows(const std::vector<LauncherAction>& actions) {
    std::vector<Row> rows;
    rows.reserve(actions.size());
    for (const auto& action : actions) {
        // An action without a shortcut still gets an empty string in that cell; leaving the cell
        // out would shift the ones after it away from their roles.
        rows.push_back({qString(action.id),
                        {qString(action.title), qString(action.subtitle),
                         action.shortcut ? qString(action.shortcut->displayText()) : QString(),
                         qString(action.systemImage), action.isActive, action.startsNewSection}});
    }
    return rows;
}

// Joins three parts of the search: the selected command's arguments, the values entered so far,
// stored by argument id, and the id of the argument reported missing.
std::vector<Row> argumentRows(const LauncherSceneSnapshot::Search& search) {
    std::vector<Row> rows;
    for (const auto& argument : search.selectedInlineArguments) {
        // An argument may have no entry yet. The lookup leaves the values untouched, and the row
        // then shows an empty value.
        const auto value = search.inlineArgumentValues.find(argument.id);
        // With arguments a and b, a value "x" for b only and a as the missing id, row a gets an
        // empty value and isMissing true, and row b gets "x" and false. If no argument has the
        // missing id, isMissing is false in all rows.
        rows.push_back({qString(argument.id),
                        {qString(argument.title), qString(argument.placeholder),
                         value == search.inlineArgumentValues.end() ? QString() : qString(value->second),
                         argument.required, argument.compact, qString(InlineArgumentField::prompt(argument)),
                         search.missingInlineArgumentID == argument.id}});
    }
    return rows;
}

// Reads its sources without changing them and returns a complete set of records, so the caller can
// compare it part by part with an earlier one.
LauncherSnapshotValues values(const LauncherScenePresentationProjection& projection,
                              const LauncherSceneSurfaceOperations& operations) {
    const auto& snapshot = projection.snapshot();
    const auto& state = projection.state();
    // The surface state and the destination are asked for once and kept, so the fields taken from
    // them below agree with one another.
    const auto surface = projection.searchSurfaceState();
    const auto destination = projection.destination();
    // Null when the destination is not a list; the transition id is then left empty.
    const auto* list = destination.as<LauncherResultContentDestination::List>();
    const auto& documents = snapshot.presentation;
    const auto& feedback = snapshot.footer.executionFeedback;
    // Designated initialisers must follow the order in which the records declare their members, so
    // moving a member in the header means moving its line here. A field left out here would
    // silently keep its default. The selection's two flags go into the search record, and the
    // media suggestion is reduced to whether there is one. The feedback's id, title and phase all
    // come from the same optional and are empty together.
    return {
        .search =
            {
                .query = qString(snapshot.search.query),
                .placeholder = qString(projection.placeholder()),
                .selectedCommandID = qString(snapshot.search.selectedCommandID),
                .inlineResultID = commandID(projection.inlineResult()),
                .shouldScroll = snapshot.selection.shouldScroll,
                .isFirstVisibleResultSelected = snapshot.selection.isFirstVisibleResultSelected,
            },
        .presentation =
            {
                .destination = destinationKind(destination),
                .resultsListTransitionID = list ? qString(list->transitionID) : QString(),
                .revision = qint64(documents.revision),
                .canNavigateBack = documents.canNavigateBack,
                .hasPresentedDocument = documents.authDocument || documents.formDocument || documents.detailDocument ||
                                        snapshot.camera.command,
                .cameraCommandID = commandID(snapshot.camera.command),
                .openedTrackingCommandID = commandID(documents.openedTrackingCommand),
                .activeTrackingTimelineCommandID = commandID(projection.activeTrackingTimelineCommand()),
                .activeTrackingTimelineEventCount = projection.activeTrackingTimelineEventCount(),
                .showsScheduleOverview = projection.showsScheduleOverview(),
                .showsContextSurface = projection.showsContextSurface(),
                .contextSurfaceID = qString(projection.contextSurfaceID()),
                .hasMediaSuggestion = projection.mediaSuggestion().has_value(),
                .searchSurfaceHeight = surface.height,
                .searchSurfaceCornerRadius = surface.cornerRadius,
                .isLoadingRequested = surface.isLoadingRequested,
                .isLoadingPresentationActive = surface.isLoadingPresentationActive,
                .showsResultSurface = surface.shouldShowResultSurface,
                .isLineLoadingActive = surface.isLineLoadingActive,
                .commandListBottomSafeArea = projection.commandListBottomSafeArea(),
                .shouldScrollToTopOnPresentation = projection.shouldScrollToTopOnPresentation(),
            },
        .scope =
            {
                .isActive = snapshot.scope.isActive,
                .isLoading = snapshot.scope.isLoading,
                .isOpening = snapshot.scope.isOpening,
                .title = qString(snapshot.scope.title),
                .isScheduleActive = snapshot.scope.isScheduleActive,
                .isClipboardActive = snapshot.scope.isClipboardActive,
            },
        .menus =
            {
                .isActionPaletteVisible = snapshot.menus.isActionPaletteVisible,
                .isSystemMenuVisible = snapshot.menus.isSystemMenuVisible,
                .actionQuery = qString(snapshot.menus.actionPalette.query),
                .actionContextTitle = qString(snapshot.menus.actionPalette.contextTitle),
                .selectedActionID = qString(snapshot.menus.actionPalette.selectedActionID),
                .selectedSystemActionID = qString(snapshot.menus.selectedSystemActionID),
            },
        .footer =
            {
                .statusMessage = qString(snapshot.footer.statusMessage),
                .contextCommandID = commandID(snapshot.footer.contextCommand),
                .executionFeedbackID = feedback ? qString(feedback->id) : QString(),
                .executionFeedbackTitle = feedback ? qString(feedback->title) : QString(),
                .executionFeedbackPhase = feedbackPhase(feedback),
            },
        .sceneState =
            {
                .isInlineResultsExpanded = state.isInlineResultsExpanded(),
                .isShowResultsSelected = state.isShowResultsSelected(),
                .loadingMorphProgress = state.loadingMorphProgress(),
                .loadingMorphTarget = operations.loadingMorphTarget(),
                .selectedTrackingTimelineEventIndex = state.selectedTrackingTimelineEventIndex(),
            },
    };
}

} // namespace kestrovane::LauncherSnapshotValueMapper
