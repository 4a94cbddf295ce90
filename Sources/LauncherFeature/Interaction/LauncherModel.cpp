/*
 * Joins the launcher's sessions and coordinators into one object and offers the calls that drive
 * it. The constructor builds a state projection, the presentation, command and key interaction
 * parts and an event relay over the sessions of one environment. The methods hold little logic of
 * their own: each asserts the main thread and passes the call to the collaborator concerned,
 * adding shared state such as the current query where needed. start() connects the relay and
 * starts the catalog; stop() undoes this and also halts media, camera, extensions and pending
 * command work.
 */
#include "LauncherFeature/Interaction/LauncherModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherContextCommandFactory.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherClipboardScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherImportedScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherScopeLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"

namespace kestrovane {

namespace {

// Passes on only the three callbacks that showing and hiding need; the camera's `actions` and
// `perform` are not for the lifecycle.
LauncherPresentationLifecycleCoordinator::Camera presentationCamera(const LauncherCameraInteraction& camera) {
    return {camera.isCommandPresented, camera.activate, camera.deactivate};
}

// The presentation session's view of the catalogue, search, selection, inline
// arguments, command flow and media of the environment.
LauncherPresentationSessionCoordinator::Collaborators
presentationCollaborators(const LauncherModelEnvironment& environment) {
    // The lambdas below capture these objects by reference, so the objects must outlive the
    // presentation session that is given the lambdas.
    auto& catalog = environment.commandCatalog;
    auto& search = environment.searchInteractionCoordinator;
    auto& selection = environment.commandSelectionSession;
    auto& inlineArguments = environment.inlineArgumentSession;
    auto& commandFlow = environment.commandFlow;
    // Designated initialisers must follow the order in which Collaborators declares its fields;
    // reordering one side alone does not compile.
    return {
        .catalogCommands = [&catalog] { return catalog.commands(); },
        .query = [&search] { return search.query(); },
        .reloadSavedTrackings = environment.reloadSavedParcels,
        .refreshCalendarIfNeeded = [&catalog](WallTime now) { catalog.refreshCalendarIfNeeded(now); },
        .hasVisibleCommands = [&catalog] { return !catalog.visibleCommands().empty(); },
        .refreshVisibleCommands =
            [&catalog](LauncherCatalogScopeContext scope, bool preferFirst) {
                // The scope is set before the refresh is requested, so that the refresh works on
                // the new scope; the other way round it could list commands of the previous one.
                catalog.setScope(std::move(scope));
                catalog.requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = preferFirst});
            },
        .syncSelection =
            [&search](bool preferFirst) { search.syncSelection(SelectionSource::programmatic, preferFirst); },
        .selectCommand = [&selection](const std::string& id) { selection.select(id, SelectionSource::programmatic); },
        .runCommand =
            [&commandFlow](const LauncherCommand& command, LauncherCommandFlowContext context) {
                commandFlow.execute(command, {}, context, {});
            },
        .preferMediaPlaybackOnPresentation = [&selection] { selection.setPrefersMediaPlaybackOnPresentation(true); },
        .applyMediaPlaybackPreference =
            [&selection](bool available) { selection.applyMediaPlaybackPreference(available); },
        .isMediaSuggestionAvailable = environment.mediaInteraction.isSuggestionAvailable,
        .clearInlineArguments = [&inlineArguments] { inlineArguments.clear(); },
        .resetQueryHistoryNavigation = [&selection] { selection.resetQueryHistoryNavigation(); },
    };
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here, so
// `environment_` must be declared first: the others read it, and the parameter has been moved from
// by then. Likewise the projection and the lifecycle must precede the coordinators that are handed
// them, and the command interaction must precede the key interaction. One callback captures
// `this`, so a model must keep its address for life.
LauncherModel::LauncherModel(LauncherModelEnvironment environment)
    : environment_(std::move(environment)), stateProjection_({
                                                .selection = environment_.commandSelectionSession,
                                                .menus = environment_.transientMenuSession,
                                                .inlineArguments = environment_.inlineArgumentSession,
                                                .search = environment_.searchInteractionCoordinator,
                                                .destinations = environment_.destinationSession,
                                                .catalog = environment_.commandCatalog,
                                                .extensionInput = environment_.extensionInput,
                                                .media = environment_.mediaInteraction,
                                                .camera = environment_.cameraInteraction,
                                                .scope = environment_.scopeSession,
                                            }),
      presentationLifecycle_(presentationCamera(environment_.cameraInteraction),
                             [&imported = environment_.importedScope, &flow = environment_.commandFlow](bool shown) {
                                 flow.setLauncherShown(shown);
                                 imported.setPanelShown(shown);
                             }),
      presentationSession_({
          .collaborators = presentationCollaborators(environment_),
          .destinations = environment_.destinationSession,
          .status = environment_.statusSession,
          .transientMenus = environment_.transientMenuSession,
          .scope = environment_.scopeSession,
          .scopeLifecycle = environment_.scopeLifecycle,
          .storeScope = environment_.storeScope,
          .clipboardScope = environment_.clipboardScope,
          .lifecycle = presentationLifecycle_,
          .clock = environment_.clock,
      }),
      commandInteraction_({
          .state = stateProjection_,
          .selection = environment_.commandSelectionSession,
          .menus = environment_.transientMenuSession,
          .inlineArguments = environment_.inlineArgumentSession,
          .search = environment_.searchInteractionCoordinator,
          .commandFlow = environment_.commandFlow,
          .actionPalette = environment_.actionPaletteCoordinator,
          .media = environment_.mediaInteraction,
          .recorder = environment_.interactionRecorder,
          .camera = environment_.cameraInteraction,
      }),
      interaction_({
          .state = stateProjection_,
          .menus = environment_.transientMenuSession,
          .destinations = environment_.destinationSession,
          .commandFlow = environment_.commandFlow,
          .commands = commandInteraction_,
          .media = environment_.mediaInteraction,
          .camera = environment_.cameraInteraction,
          .resetTransientState = [this] { presentationSession_.resetTransientState(); },
      }),
      eventRelay_({
          .state = stateProjection_,
          .selection = environment_.commandSelectionSession,
          .menus = environment_.transientMenuSession,
          .search = environment_.searchInteractionCoordinator,
          .destinations = environment_.destinationSession,
          .status = environment_.statusSession,
          .actionPalette = environment_.actionPaletteCoordinator,
          .commandFlow = environment_.commandFlow,
          .media = environment_.mediaInteraction,
          .scopeEvents = environment_.scopeEvents,
          .camera = environment_.cameraInteraction,
      }) {
    // Events are relayed from construction on. start() calls connect() again without a disconnect
    // in between, so connect() must bear being called twice in a row.
    eventRelay_.connect();
}

// The relay is connected here again because stop() disconnects it. The catalog starts last, with
// the relay and the clipboard observation already in place. The saved parcels are reloaded with
// true when no scope is open and with false inside one.
void LauncherModel::start() {
    assertMainThread();
    eventRelay_.connect();
    environment_.scopeLifecycle.observeClipboardChanges();
    environment_.reloadSavedParcels(!environment_.scopeSession.isOpen());
    environment_.commandCatalog.start();
}

// The relay is disconnected first, so that whatever the later steps set off is no longer relayed
// while the launcher shuts down.
void LauncherModel::stop() {
    assertMainThread();
    eventRelay_.disconnect();
    environment_.commandCatalog.stop();
    environment_.scopeLifecycle.tearDown();
    environment_.mediaInteraction.stop();
    environment_.cameraInteraction.deactivate();
    environment_.actionPaletteCoordinator.stopExtensions();
    environment_.commandFlow.cancelPendingWork();
}

void LauncherModel::handlePresentationRequest(const LauncherPresentationRequest& request) {
    assertMainThread();
    presentationSession_.handle(request);
}

// Goes through the presentation session, unlike openClipboardHistory(), which opens the scope
// directly.
void LauncherModel::presentClipboardHistory() {
    assertMainThread();
    presentationSession_.presentClipboardHistory(LauncherContextCommandFactory::clipboardHistory());
}

void LauncherModel::openClipboardHistory() {
    assertMainThread();
    // Does nothing unless the root command list is active, so the scope is not opened over another
    // surface.
    if (isRootCommandListActive()) {
        environment_.clipboardScope.open(LauncherContextCommandFactory::clipboardHistory());
    }
}

void LauncherModel::handlePanelHidden() {
    assertMainThread();
    // A Return still waiting for results must not run once nobody sees the launcher.
    environment_.searchInteractionCoordinator.forgetPendingRun();
    // Closed here so that a palette or system menu open when the panel disappears is not still
    // open at the next showing.
    closeAllMenus();
    presentationLifecycle_.dismiss();
}

// Meant to be tried before handle(): a key intent stands for a press that no action shortcut took.
bool LauncherModel::performActionShortcut(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat,
                                          Dismiss dismissAfterRun) {
    assertMainThread();
    return commandInteraction_.performActionShortcut(candidates, isRepeat, std::move(dismissAfterRun));
}

bool LauncherModel::handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun) {
    assertMainThread();
    return interaction_.handle(intent, std::move(dismiss), std::move(dismissAfterRun));
}

void LauncherModel::refreshIndex() {
    assertMainThread();
    environment_.commandCatalog.refreshIndex();
}

void LauncherModel::fileSearchPreferencesDidChange() {
    assertMainThread();
    environment_.commandCatalog.fileSearchPreferencesDidChange();
}

void LauncherModel::refreshVisibleCommands() {
    assertMainThread();
    environment_.commandCatalog.requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = true});
}

// Goes through the command flow and not the catalog session, since it is the imported commands
// that are reloaded.
void LauncherModel::reloadCatalogCommands() {
    assertMainThread();
    environment_.commandFlow.reloadImportedCommands();
}

// The query is read at the moment of the call, here and in clipboardHistoryDidChange(), so both
// work with the search text as it stands then.
void LauncherModel::clearClipboardHistory() {
    assertMainThread();
    environment_.commandFlow.clearClipboardHistory(environment_.searchInteractionCoordinator.query());
}

void LauncherModel::clipboardHistoryDidChange() {
    assertMainThread();
    environment_.clipboardScope.enforceRetention(environment_.searchInteractionCoordinator.query());
}

void LauncherModel::loadMore(const LauncherCommand& command) {
    assertMainThread();
    const auto& visible = environment_.commandCatalog.visibleCommands();
    // back() is undefined on an empty list, so that case gives nullopt. The id is taken before
    // either call, so both scopes get the same last row even if the first call changes the visible
    // list. With 20 visible rows the store scope also gets 20 as its count.
    const auto lastID = visible.empty() ? std::nullopt : std::optional(visible.back().id());
    environment_.storeScope.loadMore(command.id(), lastID, static_cast<int>(visible.size()),
                                     environment_.searchInteractionCoordinator.query());
    // Both scopes are asked without a check of which one is open, so each has to cope with an id
    // that is not its own.
    environment_.importedScope.loadMore(command.id(), lastID);
}

// Asks the menu session to close the palette and the system menu only; no call is made here for a
// detail, auth or form document.
void LauncherModel::closeAllMenus() {
    assertMainThread();
    environment_.transientMenuSession.closeActions();
    environment_.transientMenuSession.closeSystemMenu();
}

} // namespace kestrovane
