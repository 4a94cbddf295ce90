#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"

#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include <algorithm>

namespace kestrovane {

namespace {

template <typename Commands> const LauncherCommand* findCommand(const Commands& commands, const std::string& id) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&id](const LauncherCommand& command) { return command.id() == id; });
    return found == commands.end() ? nullptr : &*found;
}

// Where a view may have found a command: the lists, the schedule, the open tracking
// command and the footer's.
const LauncherCommand* commandInSnapshot(const LauncherSceneSnapshot& snapshot, const std::string& id) {
    if (const auto* command = findCommand(snapshot.search.visibleCommands, id)) {
        return command;
    }
    for (const auto& section : snapshot.search.visibleSections) {
        if (const auto* command = findCommand(section.commands, id)) {
            return command;
        }
    }
    if (const auto* command = findCommand(snapshot.scope.scheduleCommands, id)) {
        return command;
    }
    for (const auto* optional : {&snapshot.presentation.openedTrackingCommand, &snapshot.footer.contextCommand}) {
        if (*optional && (*optional)->id() == id) {
            return &**optional;
        }
    }
    return nullptr;
}

std::optional<LauncherAction> findAction(const std::vector<LauncherAction>& actions, const QString& id) {
    const auto wanted = id.toStdString();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&wanted](const LauncherAction& action) { return action.id == wanted; });
    return found == actions.end() ? std::nullopt : std::optional(*found);
}

} // namespace

LauncherScenePublishedActions::LauncherScenePublishedActions(
    LauncherSceneActions actions, std::function<const LauncherSceneSnapshot&()> currentSnapshot,
    LauncherSceneSurfaceOperations& operations, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), currentSnapshot_(std::move(currentSnapshot)),
      operations_(operations) {}

template <typename Found>
void LauncherScenePublishedActions::withCommand(const QString& commandID, Found&& found) const {
    if (const auto* command = commandInSnapshot(currentSnapshot_(), commandID.toStdString())) {
        // A copy: the action may change the model and so the snapshot.
        found(LauncherCommand(*command));
    }
}

void LauncherScenePublishedActions::setQuery(const QString& query) {
    actions_.search.setQuery(collapsingNewlines(query.toStdString()));
}

void LauncherScenePublishedActions::select(const QString& commandID) {
    withCommand(commandID,
                [this](const LauncherCommand& command) { actions_.search.select(command, SelectionSource::mouse); });
}

void LauncherScenePublishedActions::execute(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) { actions_.search.execute(command); });
}

void LauncherScenePublishedActions::executeSelected() {
    actions_.search.executeSelected();
}

void LauncherScenePublishedActions::setInlineArgumentValue(const QString& argumentID, const QString& value) {
    const auto& arguments = currentSnapshot_().search.selectedInlineArguments;
    const auto wanted = argumentID.toStdString();
    const auto argument =
        std::find_if(arguments.begin(), arguments.end(),
                     [&wanted](const LauncherInlineArgument& candidate) { return candidate.id == wanted; });
    if (argument != arguments.end()) {
        actions_.search.setInlineArgumentValue(value.toStdString(), LauncherInlineArgument(*argument));
    }
}

void LauncherScenePublishedActions::loadMore(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) { actions_.search.loadMore(command); });
}

void LauncherScenePublishedActions::openInlineResult(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) {
        actions_.search.select(command, SelectionSource::mouse);
        actions_.search.execute(command);
    });
}

void LauncherScenePublishedActions::navigateBack() {
    actions_.presentation.navigateBack();
}

void LauncherScenePublishedActions::submitAuth() {
    actions_.presentation.submitAuth();
}

void LauncherScenePublishedActions::submitForm() {
    actions_.presentation.submitForm();
}

void LauncherScenePublishedActions::executeAuthSecondary() {
    actions_.presentation.executeAuthSecondary();
}

bool LauncherScenePublishedActions::openTrackingDetails(const QString& commandID) {
    bool handled = false;
    withCommand(commandID, [this, &handled](const LauncherCommand& command) {
        handled = actions_.presentation.openTrackingDetails(command, SelectionSource::mouse);
    });
    return handled;
}

bool LauncherScenePublishedActions::openSelectedTrackingDetails() {
    return actions_.presentation.openSelectedTrackingDetails();
}

bool LauncherScenePublishedActions::openSelectedTrackingPage() {
    return actions_.presentation.openSelectedTrackingPage();
}

void LauncherScenePublishedActions::setFormValue(const QString& fieldID, const QString& value) {
    actions_.presentation.setFormValue(fieldID.toStdString(), value.toStdString());
}

void LauncherScenePublishedActions::closeAll() {
    actions_.menus.closeAll();
}

void LauncherScenePublishedActions::openActions() {
    actions_.menus.openActions();
}

void LauncherScenePublishedActions::closeActions() {
    actions_.menus.closeActions();
}

void LauncherScenePublishedActions::selectAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.actionPalette.actions, actionID)) {
        actions_.menus.selectAction(*action);
    }
}

void LauncherScenePublishedActions::executeAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.actionPalette.actions, actionID)) {
        actions_.menus.executeAction(*action);
    }
}

void LauncherScenePublishedActions::executeSelectedAction() {
    actions_.menus.executeSelectedAction();
}

void LauncherScenePublishedActions::openSystem() {
    actions_.menus.openSystem();
}

void LauncherScenePublishedActions::closeSystem() {
    actions_.menus.closeSystem();
}

void LauncherScenePublishedActions::selectSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        actions_.menus.selectSystemAction(*action);
    }
}

void LauncherScenePublishedActions::executeSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        actions_.menus.executeSystemAction(*action);
    }
}

void LauncherScenePublishedActions::setActionQuery(const QString& query) {
    actions_.menus.setActionQuery(query.toStdString());
}

void LauncherScenePublishedActions::performPrimaryAction() {
    LauncherFooterActionRouter::performPrimaryAction(LauncherFooterActionRouter::makeSnapshot(currentSnapshot_()),
                                                     LauncherFooterActionRouter::makeActions(actions_));
}

void LauncherScenePublishedActions::pressSystemMenu() {
    MorphingSystemMenu::performButtonAction(MorphingSystemMenu::makeSnapshot(currentSnapshot_()),
                                            MorphingSystemMenu::makeActions(actions_));
}

void LauncherScenePublishedActions::openSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        MorphingSystemMenu::openRow(MorphingSystemMenu::makeActions(actions_), *action);
    }
}

void LauncherScenePublishedActions::selectMedia() {
    actions_.media.select(SelectionSource::mouse);
}

void LauncherScenePublishedActions::executeCameraAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().camera.availableActions, actionID)) {
        actions_.camera.executeAction(*action);
    }
}

void LauncherScenePublishedActions::openCameraActions() {
    actions_.camera.openActions();
}

void LauncherScenePublishedActions::navigateBackFromCamera() {
    actions_.camera.navigateBack();
}

void LauncherScenePublishedActions::focusSearch(bool force) {
    operations_.focusSearch(force);
}

void LauncherScenePublishedActions::revealInlineResults() {
    operations_.revealInlineResults();
}

void LauncherScenePublishedActions::setShowResultsSelected(bool selected) {
    operations_.setShowResultsSelected(selected);
}

} // namespace kestrovane
