#include "LauncherFeature/Interaction/LauncherModel.hpp"

#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/Overloaded.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"

namespace kestrovane {

LauncherModel::LauncherModel(LauncherModelEnvironment environment)
    : environment_(std::move(environment)),
      stateProjection_(environment_.commandSelectionSession, environment_.transientMenuSession,
                       environment_.inlineArgumentSession, environment_.searchInteractionCoordinator,
                       environment_.destinationSession, environment_.commandCatalog, environment_.extensionInput,
                       environment_.mediaInteraction, environment_.cameraInteraction, environment_.scopeSession),
      commandInteraction_(stateProjection_, environment_.commandSelectionSession, environment_.transientMenuSession,
                          environment_.inlineArgumentSession, environment_.searchInteractionCoordinator,
                          environment_.commandFlow, environment_.actionPaletteCoordinator,
                          environment_.mediaInteraction, environment_.interactionRecorder,
                          environment_.cameraInteraction),
      interaction_(stateProjection_, environment_.transientMenuSession, environment_.destinationSession,
                   environment_.commandFlow, commandInteraction_, environment_.mediaInteraction,
                   environment_.cameraInteraction, environment_.presentation.resetTransientState),
      eventRelay_(stateProjection_, environment_.commandSelectionSession, environment_.transientMenuSession,
                  environment_.searchInteractionCoordinator, environment_.destinationSession,
                  environment_.statusSession, environment_.actionPaletteCoordinator, environment_.commandFlow,
                  environment_.mediaInteraction, environment_.scopeEvents, environment_.cameraInteraction) {
    eventRelay_.connect();
}

void LauncherModel::start() {
    eventRelay_.connect();
    environment_.presentation.observeClipboardChanges();
    environment_.commandCatalog.reloadSavedTrackings(!environment_.scopeSession.isOpen());
    environment_.commandCatalog.start();
}

void LauncherModel::stop() {
    eventRelay_.disconnect();
    environment_.commandCatalog.stop();
    environment_.presentation.tearDownScopes();
    environment_.mediaInteraction.stop();
    environment_.cameraInteraction.deactivate();
    environment_.actionPaletteCoordinator.stopExtensions();
    environment_.commandFlow.cancelPendingWork();
}

void LauncherModel::handlePresentationRequest(const LauncherPresentationRequest& request) {
    std::visit(Overloaded{
                   [this](const LauncherPresentationRequest::OpenEntryPoint& entry) { presentEntryPoint(entry.id); },
                   [this](const LauncherPresentationRequest::Standard&) { presentStandard(); },
                   [this](const LauncherPresentationRequest::LastScreen&) { presentLastScreen(); },
                   [this](const LauncherPresentationRequest::Home&) { presentHome(); },
               },
               request.value);
}

void LauncherModel::presentLastScreen() {
    environment_.presentation.setShouldResetOnNextPresentation(false);
    environment_.presentation.preparePresentation(false);
}

void LauncherModel::presentHome() {
    environment_.presentation.setShouldResetOnNextPresentation(false);
    environment_.presentation.resetTransientState();
    environment_.presentation.preparePresentation(true);
}

void LauncherModel::presentEntryPoint(const std::string& id) {
    environment_.presentation.presentEntryPoint(id);
}

void LauncherModel::presentClipboardHistory() {
    presentHome();
    environment_.presentation.openClipboardHistory();
}

void LauncherModel::openClipboardHistory() {
    if (isRootCommandListActive()) {
        environment_.presentation.openClipboardHistory();
    }
}

void LauncherModel::handlePanelHidden() {
    environment_.transientMenuSession.closeActions();
    environment_.transientMenuSession.closeSystemMenu();
    if (environment_.cameraInteraction.isCommandPresented()) {
        environment_.cameraInteraction.deactivate();
    }
}

bool LauncherModel::performActionShortcut(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat,
                                          Dismiss dismissAfterRun) {
    return commandInteraction_.performActionShortcut(candidates, isRepeat, std::move(dismissAfterRun));
}

bool LauncherModel::handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun) {
    return interaction_.handle(intent, std::move(dismiss), std::move(dismissAfterRun));
}

void LauncherModel::refreshIndex() {
    environment_.commandCatalog.refreshIndex();
}

void LauncherModel::fileSearchPreferencesDidChange() {
    environment_.commandCatalog.fileSearchPreferencesDidChange();
}

void LauncherModel::refreshVisibleCommands() {
    environment_.searchInteractionCoordinator.refreshVisible(false);
}

void LauncherModel::reloadCatalogCommands() {
    environment_.commandFlow.reloadImportedCommands();
}

void LauncherModel::clearClipboardHistory() {
    environment_.commandFlow.clearClipboardHistory(environment_.searchInteractionCoordinator.query());
}

void LauncherModel::clipboardHistoryDidChange() {
    environment_.presentation.enforceClipboardRetention(environment_.searchInteractionCoordinator.query());
}

void LauncherModel::loadMore(const LauncherCommand& command) {
    const auto& visible = environment_.searchInteractionCoordinator.visibleCommands();
    const auto lastID = visible.empty() ? std::nullopt : std::optional(visible.back().id());
    environment_.presentation.loadMore(command, lastID, static_cast<int>(visible.size()),
                                       environment_.searchInteractionCoordinator.query());
}

void LauncherModel::closeAllMenus() {
    environment_.transientMenuSession.closeActions();
    environment_.transientMenuSession.closeSystemMenu();
}

} // namespace kestrovane
