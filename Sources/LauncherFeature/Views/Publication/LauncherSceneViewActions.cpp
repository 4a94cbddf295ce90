/*
 * Turns calls from the QML views, which carry ids and plain values, into calls on the closures of
 * the actions record. A command id goes through withCommand, which searches the current snapshot
 * and hands the closure a copy; an action id goes through findAction on the list of the palette,
 * the system menu or the camera. The snapshot is fetched through currentSnapshot_ at the time of
 * the call, so no command or action is kept between calls. Calls that need no lookup go straight
 * to a closure, to the footer router, to the system menu or to the surface operations.
 */
#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"

#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include <algorithm>

namespace kestrovane {

namespace {

// The result points into the container itself, so it is valid only as long as that list is neither
// changed nor destroyed. With duplicate ids the first entry wins.
template <typename Commands> const LauncherCommand* findCommand(const Commands& commands, const std::string& id) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&id](const LauncherCommand& command) { return command.id() == id; });
    return found == commands.end() ? nullptr : &*found;
}

// Where a view may have found a command: the lists, the schedule, the open tracking
// command and the footer's.
const LauncherCommand* commandInSnapshot(const LauncherSceneSnapshot& snapshot, const std::string& id) {
    // The order of the searches decides which entry wins when an id occurs in several places: one
    // that is both a visible command and the footer's context command is taken from the visible
    // commands.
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
    // The loop runs over the addresses of the two optionals, not over copies, because the returned
    // pointer must still refer to the snapshot after the loop ends. The first star reaches the
    // optional, the second the command inside it, which is read only once the optional is known to
    // hold one.
    for (const auto* optional : {&snapshot.presentation.openedTrackingCommand, &snapshot.footer.contextCommand}) {
        if (*optional && (*optional)->id() == id) {
            return &**optional;
        }
    }
    return nullptr;
}

// Returns a copy, not a pointer as findCommand does, so callers can pass the action to a closure
// that replaces the list it came from. An unknown id gives an empty optional, and the callers then
// skip their closure.
std::optional<LauncherAction> findAction(const std::vector<LauncherAction>& actions, const QString& id) {
    const auto wanted = id.toStdString();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&wanted](const LauncherAction& action) { return action.id == wanted; });
    return found == actions.end() ? std::nullopt : std::optional(*found);
}

} // namespace

// The operations are held by reference and must outlive this object. The snapshot function must
// not be empty, since calling an empty std::function throws.
LauncherSceneViewActions::LauncherSceneViewActions(LauncherSceneActions actions,
                                                   std::function<const LauncherSceneSnapshot&()> currentSnapshot,
                                                   LauncherSceneSurfaceOperations& operations, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), currentSnapshot_(std::move(currentSnapshot)),
      operations_(operations) {}

// The callback runs at most once and before this method returns, so a lambda may capture the
// caller's locals by reference. It doesn't run at all for an unknown id, and the caller gets no
// sign of that unless it keeps its own flag, as openTrackingDetails does.
template <typename Found> void LauncherSceneViewActions::withCommand(const QString& commandID, Found&& found) const {
    if (const auto* command = commandInSnapshot(currentSnapshot_(), commandID.toStdString())) {
        // A copy: the action may change the model and so the snapshot.
        found(LauncherCommand(*command));
    }
}

// The text is normalised here, before it reaches the closure; setActionQuery passes its text on
// unchanged.
void LauncherSceneViewActions::setQuery(const QString& query) {
    actions_.search.setQuery(collapsingNewlines(query.toStdString()));
}

void LauncherSceneViewActions::select(const QString& commandID) {
    withCommand(commandID,
                [this](const LauncherCommand& command) { actions_.search.select(command, SelectionSource::mouse); });
}

void LauncherSceneViewActions::execute(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) { actions_.search.execute(command); });
}

void LauncherSceneViewActions::executeSelected() {
    actions_.search.executeSelected();
}

// The id is matched only against the arguments of the current selection, so a value that arrives
// after the selection has moved on is dropped unless the new arguments include the same id.
void LauncherSceneViewActions::setInlineArgumentValue(const QString& argumentID, const QString& value) {
    const auto& arguments = currentSnapshot_().search.selectedInlineArguments;
    const auto wanted = argumentID.toStdString();
    const auto argument =
        std::find_if(arguments.begin(), arguments.end(),
                     [&wanted](const LauncherInlineArgument& candidate) { return candidate.id == wanted; });
    if (argument != arguments.end()) {
        // The argument is copied for the same reason as the command in withCommand: setting a
        // value may replace the list that the iterator points into.
        actions_.search.setInlineArgumentValue(value.toStdString(), LauncherInlineArgument(*argument));
    }
}

void LauncherSceneViewActions::loadMore(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) { actions_.search.loadMore(command); });
}

// Both calls use the one copy made by withCommand. The id is not looked up again in between, so
// the command still runs if selecting it changes the snapshot.
void LauncherSceneViewActions::openInlineResult(const QString& commandID) {
    withCommand(commandID, [this](const LauncherCommand& command) {
        actions_.search.select(command, SelectionSource::mouse);
        actions_.search.execute(command);
    });
}

void LauncherSceneViewActions::navigateBack() {
    actions_.presentation.navigateBack();
}

void LauncherSceneViewActions::submitAuth() {
    actions_.presentation.submitAuth();
}

void LauncherSceneViewActions::submitForm() {
    actions_.presentation.submitForm();
}

void LauncherSceneViewActions::executeAuthSecondary() {
    actions_.presentation.executeAuthSecondary();
}

// The result stays false when the id is not found, so the view sees the same answer as when the
// closure declines.
bool LauncherSceneViewActions::openTrackingDetails(const QString& commandID) {
    bool handled = false;
    withCommand(commandID, [this, &handled](const LauncherCommand& command) {
        handled = actions_.presentation.openTrackingDetails(command, SelectionSource::mouse);
    });
    return handled;
}

bool LauncherSceneViewActions::openSelectedTrackingDetails() {
    return actions_.presentation.openSelectedTrackingDetails();
}

bool LauncherSceneViewActions::openSelectedTrackingPage() {
    return actions_.presentation.openSelectedTrackingPage();
}

// The field id is passed on without a lookup in the snapshot, so an unknown field is left to the
// closure to deal with.
void LauncherSceneViewActions::setFormValue(const QString& fieldID, const QString& value) {
    actions_.presentation.setFormValue(fieldID.toStdString(), value.toStdString());
}

void LauncherSceneViewActions::closeAll() {
    actions_.menus.closeAll();
}

void LauncherSceneViewActions::openActions() {
    actions_.menus.openActions();
}

void LauncherSceneViewActions::closeActions() {
    actions_.menus.closeActions();
}

// Only the palette's own actions are searched here; the system menu's are a separate list with its
// own methods below.
void LauncherSceneViewActions::selectAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.actionPalette.actions, actionID)) {
        actions_.menus.selectAction(*action);
    }
}

void LauncherSceneViewActions::executeAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.actionPalette.actions, actionID)) {
        actions_.menus.executeAction(*action);
    }
}

void LauncherSceneViewActions::executeSelectedAction() {
    actions_.menus.executeSelectedAction();
}

void LauncherSceneViewActions::openSystem() {
    actions_.menus.openSystem();
}

void LauncherSceneViewActions::closeSystem() {
    actions_.menus.closeSystem();
}

void LauncherSceneViewActions::selectSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        actions_.menus.selectSystemAction(*action);
    }
}

void LauncherSceneViewActions::executeSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        actions_.menus.executeSystemAction(*action);
    }
}

void LauncherSceneViewActions::setActionQuery(const QString& query) {
    actions_.menus.setActionQuery(query.toStdString());
}

// The router's snapshot and actions are built anew for this press, so its choice rests on the
// scene as it is now and not on what the view last drew.
void LauncherSceneViewActions::performPrimaryAction() {
    LauncherFooterActionRouter::performPrimaryAction(LauncherFooterActionRouter::makeSnapshot(currentSnapshot_()),
                                                     LauncherFooterActionRouter::makeActions(actions_));
}

void LauncherSceneViewActions::pressSystemMenu() {
    MorphingSystemMenu::performButtonAction(MorphingSystemMenu::makeSnapshot(currentSnapshot_()),
                                            MorphingSystemMenu::makeActions(actions_));
}

// Unlike executeSystemAction, which calls the execute closure directly, this goes through the
// menu's openRow with the same looked-up action.
void LauncherSceneViewActions::openSystemAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().menus.systemActions, actionID)) {
        MorphingSystemMenu::openRow(MorphingSystemMenu::makeActions(actions_), *action);
    }
}

void LauncherSceneViewActions::selectMedia() {
    actions_.media.select(SelectionSource::mouse);
}

// The camera has its own list of available actions, so an id from the palette or the system menu
// is found only if the camera offers it too.
void LauncherSceneViewActions::executeCameraAction(const QString& actionID) {
    if (const auto action = findAction(currentSnapshot_().camera.availableActions, actionID)) {
        actions_.camera.executeAction(*action);
    }
}

void LauncherSceneViewActions::openCameraActions() {
    actions_.camera.openActions();
}

void LauncherSceneViewActions::navigateBackFromCamera() {
    actions_.camera.navigateBack();
}

// This and the two methods below act on the scene surface and bypass the actions record.
void LauncherSceneViewActions::focusSearch(bool force) {
    operations_.focusSearch(force);
}

void LauncherSceneViewActions::revealInlineResults() {
    operations_.revealInlineResults();
}

void LauncherSceneViewActions::setShowResultsSelected(bool selected) {
    operations_.setShowResultsSelected(selected);
}

} // namespace kestrovane
