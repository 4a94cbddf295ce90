/*
 * Keeps the state of two menus that share one overlay value, the action list and the system menu,
 * and emits the changed field when a setter brings a new value. Opening one menu closes the other
 * first. Visible actions are not stored but filtered from the actions and the query on demand, so
 * opening the list, replacing its actions or changing the query moves the selection to the first
 * visible row. Selections are stored as ids and become actions only when read. The operations that
 * open, close or step through the menus assert the main thread.
 */
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Navigation/LauncherActionShortcutMatcher.hpp"
#include "LauncherFeature/Search/ActionScorer.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {

namespace {

// Answers none only for an empty list. Otherwise an id that is missing or not in the list falls
// back to the first action: among a, b, c the id b gives b, while x gives a.
std::optional<LauncherAction> selectedIn(const std::vector<LauncherAction>& actions,
                                         const std::optional<std::string>& selectedID) {
    if (actions.empty()) {
        return std::nullopt;
    }
    if (selectedID) {
        const auto selected = std::find_if(actions.begin(), actions.end(),
                                           [&](const LauncherAction& action) { return action.id == *selectedID; });
        if (selected != actions.end()) {
            return *selected;
        }
    }
    return actions.front();
}

} // namespace

LauncherTransientMenuSession::LauncherTransientMenuSession(std::vector<LauncherAction> systemMenuActions)
    : systemMenuActions_(std::move(systemMenuActions)) {}

void LauncherTransientMenuSession::setOverlay(LauncherOverlay overlay) {
    setIfChanged(overlay_, overlay, [this] { changed.emit(Field::overlay); });
}

void LauncherTransientMenuSession::setActions(std::vector<LauncherAction> actions) {
    setIfChanged(actions_, std::move(actions), [this] { changed.emit(Field::actions); });
}

void LauncherTransientMenuSession::setSelectedActionID(std::optional<std::string> id) {
    setIfChanged(selectedActionID_, std::move(id), [this] { changed.emit(Field::selectedActionID); });
}

void LauncherTransientMenuSession::setSelectedSystemMenuActionID(std::optional<std::string> id) {
    setIfChanged(selectedSystemMenuActionID_, std::move(id),
                 [this] { changed.emit(Field::selectedSystemMenuActionID); });
}

void LauncherTransientMenuSession::setActionQuery(std::string query) {
    assertMainThread();
    // The selection moves only if the text really changed, so setting the same query again keeps
    // the chosen row.
    if (setIfChanged(actionQuery_, std::move(query), [this] { changed.emit(Field::actionQuery); })) {
        selectFirstVisibleAction();
    }
}

std::vector<LauncherAction> LauncherTransientMenuSession::visibleActions() const {
    return ActionScorer::filter(actions_, actionQuery_);
}

std::optional<LauncherAction> LauncherTransientMenuSession::selectedAction() const {
    // Searches the filtered list, so a selected action that the query hides gives way to the first
    // visible one.
    return selectedIn(visibleActions(), selectedActionID_);
}

std::optional<LauncherAction> LauncherTransientMenuSession::selectedSystemMenuAction() const {
    return selectedIn(systemMenuActions_, selectedSystemMenuActionID_);
}

void LauncherTransientMenuSession::openActions(std::vector<LauncherAction> actions) {
    assertMainThread();
    // Coming from the system menu, the overlay passes through none on its way to actions, so
    // listeners see two overlay changes.
    closeSystemMenu();
    setOverlay(LauncherOverlay::actions);
    // Set directly and not through setActionQuery, which would select a row from the old actions
    // before the new ones are in place.
    setIfChanged(actionQuery_, std::string(), [this] { changed.emit(Field::actionQuery); });
    setActions(std::move(actions));
    // Comes last because it filters the new actions by the cleared query.
    selectFirstVisibleAction();
}

void LauncherTransientMenuSession::closeActions() {
    assertMainThread();
    // An open system menu stays up, since the overlay is cleared only if it belongs to the action
    // list. The fields below are reset in either case.
    if (overlay_ == LauncherOverlay::actions) {
        setOverlay(LauncherOverlay::none);
    }
    setIfChanged(actionQuery_, std::string(), [this] { changed.emit(Field::actionQuery); });
    setActions({});
    setSelectedActionID(std::nullopt);
}

void LauncherTransientMenuSession::openSystemMenu() {
    assertMainThread();
    closeActions();
    setOverlay(LauncherOverlay::systemMenu);
    setSelectedSystemMenuActionID(systemMenuActions_.empty() ? std::nullopt
                                                             : std::optional(systemMenuActions_.front().id));
}

void LauncherTransientMenuSession::closeSystemMenu() {
    assertMainThread();
    if (overlay_ == LauncherOverlay::systemMenu) {
        setOverlay(LauncherOverlay::none);
    }
    setSelectedSystemMenuActionID(std::nullopt);
}

void LauncherTransientMenuSession::closeMenus() {
    assertMainThread();
    // Each call clears the overlay only for its own menu, so at most one of the two changes it.
    closeActions();
    closeSystemMenu();
}

bool LauncherTransientMenuSession::replaceActions(std::vector<LauncherAction> actions,
                                                  const std::optional<std::string>& currentCommandID,
                                                  const std::optional<std::string>& paletteCommandID) {
    assertMainThread();
    // Actions gathered for one command must not replace those shown for another. Two missing ids
    // compare equal and pass.
    if (!isActionsOpen() || currentCommandID != paletteCommandID) {
        return false;
    }
    setActions(std::move(actions));
    // The query stays and filters the new actions. The selection restarts at the first visible
    // row, even if the old id is in the new list too.
    selectFirstVisibleAction();
    return true;
}

void LauncherTransientMenuSession::moveActionSelection(int step) {
    assertMainThread();
    // Steps through the filtered list, so rows hidden by the query are skipped.
    setSelectedActionID(steppedActionID(selectedActionID_, step, visibleActions()));
}

void LauncherTransientMenuSession::moveSystemMenuSelection(int step) {
    assertMainThread();
    setSelectedSystemMenuActionID(steppedActionID(selectedSystemMenuActionID_, step, systemMenuActions_));
}

// The id is stored without a look at the list; if it is not among the visible actions,
// selectedAction falls back to the first one.
void LauncherTransientMenuSession::selectAction(std::string id) {
    assertMainThread();
    setSelectedActionID(std::move(id));
}

void LauncherTransientMenuSession::selectSystemMenuAction(std::string id) {
    assertMainThread();
    setSelectedSystemMenuActionID(std::move(id));
}

std::optional<LauncherAction>
LauncherTransientMenuSession::actionMatchingShortcut(const LauncherKeyboardShortcut& shortcut) const {
    if (!isActionsOpen()) {
        return std::nullopt;
    }
    // Matches against all actions and not just the visible ones, so a shortcut also reaches an
    // action the query hides.
    return LauncherActionShortcutMatcher::match(std::vector<LauncherKeyboardShortcut>{shortcut}, actions_);
}

std::optional<std::string> LauncherTransientMenuSession::steppedActionID(const std::optional<std::string>& selectedID,
                                                                         int step,
                                                                         const std::vector<LauncherAction>& actions) {
    assertMainThread();
    if (actions.empty()) {
        return std::nullopt;
    }
    const auto selected = std::find_if(actions.begin(), actions.end(),
                                       [&](const LauncherAction& action) { return action.id == selectedID; });
    // A missing or unknown id counts as row 0, so a step of 1 from there lands on the second row.
    const auto current = selected == actions.end() ? 0L : static_cast<long>(selected - actions.begin());
    const auto last = static_cast<long>(actions.size()) - 1;
    // Stops at the ends and does not wrap: with three rows, a step of 1 from row 2 stays on row 2,
    // and -1 from row 0 stays on row 0. The signed type lets the sum go below zero before the
    // clamp, and the empty check above keeps last from falling below the lower bound.
    return actions[static_cast<std::size_t>(std::clamp(current + step, 0L, last))].id;
}

std::optional<std::string>
LauncherTransientMenuSession::contextTitle(const std::optional<LauncherCommand>& command, bool isMediaPlaybackSelected,
                                           const std::optional<std::string>& nowPlayingTitle) {
    // Playback takes precedence over the command, so the answer can be none even when a command is
    // given.
    if (isMediaPlaybackSelected) {
        return nowPlayingTitle;
    }
    if (!command) {
        return std::nullopt;
    }
    const auto& title = command->presentation().title;
    // Only clipboard titles are shortened. Length is counted in graphemes, so no visible character
    // is cut in half, and the dots come on top of the limit: if it were 5, a title of six
    // graphemes would become five plus the dots, and one of five would stay whole.
    if (command->identity().category == CommandCategory::clipboard &&
        text::graphemeCount(title) > clipboardContextTitleLength) {
        return text::graphemePrefix(title, clipboardContextTitleLength) + "...";
    }
    return title;
}

void LauncherTransientMenuSession::selectFirstVisibleAction() {
    const auto visible = visibleActions();
    // Stores none when the query hides every action, so the id of a hidden row does not stay
    // selected.
    setSelectedActionID(visible.empty() ? std::nullopt : std::optional(visible.front().id));
}

} // namespace kestrovane
