/*
 * Reads the model and its sessions into one value for the views, and wraps the same objects in
 * closures for the way back. makeSnapshot takes plain state from the sessions and derived state,
 * such as the selected command, from the model's state projection. makeActions sends simple
 * changes straight to a session, and whatever runs a command through the model's command
 * interaction or the command flow. A snapshot does not follow later changes, so a new one is
 * needed to see what an action did; the closures can be kept, since they look up the current state
 * when called.
 */
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"

#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

namespace kestrovane::LauncherSceneAdapter {

namespace {

LauncherSceneSnapshot::Search search(const Model& m) {
    auto& projection = m.model.stateProjection();
    // Read once, so that the values collected below belong to the same arguments the snapshot
    // lists. The loop has to finish before the list is moved into the result.
    auto arguments = projection.selectedInlineArguments();
    std::map<std::string, std::string> values;
    for (const auto& argument : arguments) {
        // Argument ids are unique within a command; a duplicate keeps the first value.
        values.emplace(argument.id, m.inlineArguments.value(argument));
    }
    return {
        .query = m.search.query(),
        .visibleCommands = m.search.visibleCommands(),
        .visibleSections = m.search.visibleSections(),
        .selectedCommand = projection.selectedCommand(),
        .selectedCommandID = m.selection.selectedCommandID(),
        .selectedInlineArguments = std::move(arguments),
        .inlineArgumentValues = std::move(values),
        .missingInlineArgumentID = m.inlineArguments.missingArgumentID(),
        .selectionSource = m.selection.source(),
        .areResultsComing = m.search.areResultsComing(),
        .haveFilesBeenSearched = m.search.haveFilesBeenSearched(),
    };
}

// The form values are copied entry by entry into the snapshot's own container, so later edits to
// the form do not reach it. Going back is offered whenever the projection names a current
// destination, whichever it is.
LauncherSceneSnapshot::Presentation presentation(const Model& m) {
    return {
        .authDocument = m.destinations.authDocument(),
        .formDocument = m.destinations.formDocument(),
        .formValues = {m.destinations.formValues().begin(), m.destinations.formValues().end()},
        .detailDocument = m.destinations.detailDocument(),
        .openedTrackingCommand = m.destinations.openedTrackingCommand(),
        .expandedTrackingCommandID = m.destinations.expandedTrackingCommandID(),
        .expandedTrackingNumber = m.destinations.expandedTrackingNumber(),
        .revision = m.destinations.revision(),
        .canNavigateBack = m.model.stateProjection().currentDestination().has_value(),
    };
}

// Tells the views on which kind of screen a command's icon appears. The open check comes first, so
// with no scope open the answer is the root catalog, whatever the imported flag says.
CommandIconPresentationContext iconContext(const LauncherCommandScopeSession& scope) {
    if (!scope.isOpen()) {
        return CommandIconPresentationContext::rootCatalog;
    }
    return scope.isImportedExtensionScope() ? CommandIconPresentationContext::importedCommandScreen
                                            : CommandIconPresentationContext::nativeCommandScreen;
}

// The schedule flag is read once, so isScheduleActive and the command list agree. The scope's
// commands are copied only for a schedule; in other scopes, and in a schedule whose commands are
// absent, the list is empty.
LauncherSceneSnapshot::Scope scope(const Model& m) {
    const bool isSchedule = m.model.stateProjection().isScheduleScopeActive();
    return {
        .isActive = m.scope.isOpen(),
        .isLoading = m.scope.isLoading(),
        .isOpening = m.scope.isOpening(),
        .title = m.scope.title(),
        .searchPlaceholder = m.scope.searchPlaceholder(),
        .isScheduleActive = isSchedule,
        .isClipboardActive = m.scope.isClipboardActive(),
        .scheduleCommands =
            isSchedule ? m.scope.commands().value_or(std::vector<LauncherCommand>{}) : std::vector<LauncherCommand>{},
        .commandIconPresentationContext = iconContext(m.scope),
    };
}

// The palette's visibility goes into the snapshot twice, beside the system menu's and inside the
// palette, and a single read keeps the two equal. The palette's contents are filled in even while
// it is closed, so views must go by the flag and not by an empty list.
LauncherSceneSnapshot::Menus menus(const Model& m) {
    const bool isPaletteVisible = m.menus.isActionsOpen();
    return {
        .isActionPaletteVisible = isPaletteVisible,
        .isSystemMenuVisible = m.menus.isSystemMenuOpen(),
        .actionPalette =
            {
                .isVisible = isPaletteVisible,
                .contextTitle = m.model.stateProjection().actionPaletteContextTitle(),
                .query = m.menus.actionQuery(),
                .actions = m.menus.actions(),
                .visibleActions = m.menus.visibleActions(),
                .selectedActionID = m.menus.selectedActionID(),
            },
        .systemActions = m.menus.systemMenuActions(),
        .selectedSystemActionID = m.menus.selectedSystemMenuActionID(),
    };
}

} // namespace

// Nothing locks the model while the parts are read one after another; they agree because this runs
// on the main thread, where the model is also changed. A selection made with the mouse asks for no
// scrolling, since its row is already under the pointer and would move away from it.
LauncherSceneSnapshot makeSnapshot(const Model& m) {
    auto& projection = m.model.stateProjection();
    return {
        .search = search(m),
        .presentation = presentation(m),
        .scope = scope(m),
        .menus = menus(m),
        .footer = {.contextCommand = projection.footerCommand(),
                   .statusMessage = m.status.message(),
                   .executionFeedback = m.feedback.feedback()},
        .media = {.playback = m.media.playback(),
                  .trackChangeDirection = m.media.trackChangeDirection(),
                  .isSelected = m.selection.isMediaPlaybackSelected()},
        .camera = {.command = m.destinations.cameraCommand(), .availableActions = m.camera.actions()},
        .selection = {.shouldScroll = m.selection.source() != SelectionSource::mouse,
                      .isFirstVisibleResultSelected = projection.isFirstRowSelected()},
    };
}

// The closures refer to the model and the sessions themselves and not to the Model passed in. That
// may be a temporary, but the objects behind it must outlive the returned actions and their
// copies. The completion callback goes only to closures that run or submit something or open the
// carrier page; selecting, typing, loading more and opening menus do not get it.
LauncherSceneActions makeActions(const Model& m, std::function<void()> onCommandCompleted) {
    // These locals are references, and capturing one by reference binds to the object it names, so
    // the closures stay valid after this function returns.
    auto& model = m.model;
    auto& selection = m.selection;
    auto& menus = m.menus;
    auto& inlineArguments = m.inlineArguments;
    auto& flow = m.commandFlow;
    // Copied, unlike the sessions, so the closure that selects playback does not hold on to the
    // struct that m refers to.
    const auto media = m.media;
    // Captured by copy, so each closure that needs the callback holds its own, and whatever the
    // callback refers to must live as long as the actions do.
    const auto done = std::move(onCommandCompleted);
    return {
        .search = {
            .setQuery = [&model](std::string query) { model.stateProjection().setQuery(std::move(query)); },
            .select = [&selection](const LauncherCommand& command,
                                   SelectionSource source) { selection.select(command.id(), source); },
            .selectFirstVisible =
                [&model, &selection](const std::optional<std::string>& excludedID, SelectionSource source) {
                    // The commands are fetched when the closure runs, so the choice is made among
                    // the rows displayed then and not those of an older snapshot.
                    selection.selectFirstVisible(model.stateProjection().displayedCommands(), excludedID, source);
                },
            .execute = [&model,
                        done](const LauncherCommand& command) { model.commandInteraction().execute(command, done); },
            .executeSelected = [&model, done] { model.commandInteraction().executeSelection(done); },
            .setInlineArgumentValue =
                [&inlineArguments](std::string value, const LauncherInlineArgument& argument) {
                    // Only the id is passed on, so a view may hand over the argument it got from
                    // its snapshot.
                    inlineArguments.setValue(std::move(value), argument.id);
                },
            .loadMore = [&model](const LauncherCommand& command) { model.loadMore(command); },
        },
        .presentation = {
            .navigateBack = [&model] { model.interaction().navigateBack(); },
            .submitAuth = [&flow, done] { flow.submitAuth(done); },
            .submitForm = [&flow, done] { flow.dispatchAfterFormSync(done); },
            .executeAuthSecondary = [&flow, done] { flow.submitAuthSecondary(done); },
            .openTrackingDetails =
                [&model](const LauncherCommand& command, SelectionSource source) {
                    // The answer goes back unchanged, so the caller can tell whether the request
                    // was handled.
                    return model.commandInteraction().openTrackingDetails(command, source);
                },
            .openSelectedTrackingDetails =
                [&model] { return model.commandInteraction().openSelectedTrackingDetails(); },
            .openSelectedTrackingPage = [&model,
                                         done] { return model.commandInteraction().openSelectedTrackingPage(done); },
            .setFormValue = [&flow](const std::string& fieldID,
                                    std::string value) { flow.setFormValue(std::move(value), fieldID); },
        },
        .menus = {
            .closeAll =
                [&menus] {
                    // Both menus are told to close without asking which one is open, so the caller
                    // need not know.
                    menus.closeActions();
                    menus.closeSystemMenu();
                },
            .openActions = [&model] { model.commandInteraction().openActions(); },
            .closeActions = [&menus] { menus.closeActions(); },
            .selectAction = [&menus](const LauncherAction& action) { menus.selectAction(action.id); },
            .executeAction =
                [&model, done](const LauncherAction& action) {
                    // Runs the action it is given, whatever the palette has selected;
                    // executeSelectedAction is the one that goes by the selection.
                    model.commandInteraction().executeAction(action, done);
                },
            .executeSelectedAction =
                [&model, &menus, done] {
                    // The selection is looked up at the time of the call. With none, nothing runs
                    // and the completion callback is not handed on.
                    if (const auto action = menus.selectedAction()) {
                        model.commandInteraction().executeAction(*action, done);
                    }
                },
            .openSystem = [&menus] { menus.openSystemMenu(); },
            .closeSystem = [&menus] { menus.closeSystemMenu(); },
            .selectSystemAction = [&menus](const LauncherAction& action) { menus.selectSystemMenuAction(action.id); },
            .executeSystemAction =
                [&model, &menus, done](const LauncherAction& action) {
                    // The menu closes before the action runs, so whatever the action does starts
                    // from a closed system menu.
                    menus.closeSystemMenu();
                    model.commandInteraction().executeMenuAction(action, done, std::nullopt);
                },
            .setActionQuery = [&menus](std::string query) { menus.setActionQuery(std::move(query)); },
        },
        .media = {.select =
                      [&model, &selection, media](SelectionSource source) {
                          // Playback may have changed since the view was drawn, so availability is
                          // checked again, against the current dismissal context. If it fails, the
                          // selection stays as it was.
                          if (media.isSuggestionAvailable(model.stateProjection().dismissalContext())) {
                              selection.selectMediaPlayback(source);
                          }
                      }},
        .camera = {
            .executeAction =
                [&model, done](const LauncherAction& action) {
                    // The camera has its own entry point, apart from executeAction for the palette
                    // and executeMenuAction for the system menu.
                    model.commandInteraction().executeCameraAction(action, done);
                },
            .openActions = [&model] { model.commandInteraction().openActions(); },
            .navigateBack = [&model] { model.interaction().navigateBack(); },
        },
    };
}

} // namespace kestrovane::LauncherSceneAdapter
