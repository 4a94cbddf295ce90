/*
 * Works out what a key press or a chosen action means in the launcher's present state and hands
 * the result to the command flow, which runs it. An open detail, account panel or form is asked
 * before the selected row, so the same key can submit a form or run a command. State is read
 * afresh from the shared selection, menu, search and destination objects on each call. A Return
 * that comes before its search results is left with the search object as a closure, to be run when
 * they arrive.
 */
#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFormActions.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionRecorder.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Navigation/LauncherActionShortcutMatcher.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

namespace kestrovane {

namespace {

// Null stands both for no command and for a command without tracking content, so callers need only
// one check.
const LauncherTrackingContent* trackingContentOf(const std::optional<LauncherCommand>& command) {
    return command ? command->content().trackingContent() : nullptr;
}

} // namespace

LauncherCommandInteractionCoordinator::LauncherCommandInteractionCoordinator(Dependencies dependencies)
    : state_(dependencies.state), selection_(dependencies.selection), menus_(dependencies.menus),
      inlineArguments_(dependencies.inlineArguments), search_(dependencies.search),
      commandFlow_(dependencies.commandFlow), actionPalette_(dependencies.actionPalette),
      media_(std::move(dependencies.media)), recorder_(dependencies.recorder), camera_(std::move(dependencies.camera)) {
}

// The closure that executeSelection leaves with the search captures this object, so it has to be
// dropped before the object goes away.
LauncherCommandInteractionCoordinator::~LauncherCommandInteractionCoordinator() {
    search_.forgetPendingRun();
}

// The selected row wins. Without one, an open scope supplies the command its footer speaks for; at
// the root the answer is empty, and then neither the palette nor a shortcut finds an action.
std::optional<LauncherCommand> LauncherCommandInteractionCoordinator::contextCommand() const {
    if (auto selected = state_.selectedCommand()) {
        return selected;
    }
    if (commandFlow_.scope().isOpen()) {
        return commandFlow_.destinations().footerContextCommand();
    }
    return std::nullopt;
}

std::optional<std::string> LauncherCommandInteractionCoordinator::openedTrackingNumber() const {
    const auto* tracking = trackingContentOf(commandFlow_.destinations().openedTrackingCommand());
    return tracking ? std::optional(tracking->trackingNumber) : std::nullopt;
}

// The inline arguments are those of the selected command, not looked up from `command`, so a
// caller that runs another row must select it first. Collection stops at the first missing
// required value, so later blank fields are not marked in the same attempt. Optional blanks are
// passed on as they are.
void LauncherCommandInteractionCoordinator::execute(const LauncherCommand& command, Dismiss dismissAfterRun) {
    assertMainThread();
    LauncherCommandFlowCoordinator::InlineValues values;
    for (const auto& argument : state_.selectedInlineArguments()) {
        auto value = inlineArguments_.value(argument);
        // A required argument left blank: its field is shown to the user, and nothing runs.
        if (isMissingRequiredValue(argument, value)) {
            inlineArguments_.markMissing(argument.id);
            return;
        }
        values[argument.id] = std::move(value);
    }
    commandFlow_.execute(command, values, state_.commandFlowContext(), std::move(dismissAfterRun));
}

void LauncherCommandInteractionCoordinator::executeVisibleCommand(int index, Dismiss dismissAfterRun) {
    assertMainThread();
    const auto displayed = state_.displayedCommands();
    // `index` counts from zero: with three rows shown, 0 to 2 run and 3 is ignored, as is any
    // index while the list is empty.
    if (index < 0 || index >= static_cast<int>(displayed.size())) {
        return;
    }
    const auto command = displayed[static_cast<std::size_t>(index)];
    // Selecting comes before running because execute reads the inline arguments of the selection.
    selection_.select(command.id(), SelectionSource::keyboard);
    execute(command, std::move(dismissAfterRun));
}

// The order of the checks is the order of precedence: detail, account panel, form, media, then the
// selected row. A detail without actions does not claim the key, so the later checks still apply.
void LauncherCommandInteractionCoordinator::executeSelection(Dismiss dismissAfterRun) {
    assertMainThread();
    auto& destinations = commandFlow_.destinations();
    if (const auto detail = destinations.detailDocument(); detail && !detail->actions.empty()) {
        executeAction(detail->actions.front(), std::move(dismissAfterRun));
        return;
    }
    if (destinations.authDocument()) {
        commandFlow_.submitAuth(std::move(dismissAfterRun));
        return;
    }
    if (destinations.formDocument()) {
        commandFlow_.dispatchAfterFormSync(std::move(dismissAfterRun));
        return;
    }
    if (selection_.isMediaPlaybackSelected()) {
        media_.openPlayer(std::move(dismissAfterRun));
        return;
    }
    const auto selected = state_.selectedCommand();
    if (!selected) {
        // Return typed before the query's results are in: run the first of them once they are.
        if (search_.areResultsComing()) {
            // The closure calls the whole method again instead of keeping a command, so a
            // destination opened in the meantime takes precedence as usual. If no results are
            // coming, nothing runs and the callback is discarded.
            search_.runOnceResultsArrive(
                [this, dismissAfterRun = std::move(dismissAfterRun)] { executeSelection(dismissAfterRun); });
        }
        return;
    }
    // While a parcel's details are open, Return on a row with tracking content opens the carrier's
    // page. A row without such content makes the call answer false and is run as an ordinary
    // command; the callback is therefore copied here and moved only in the last use.
    if (!destinations.openedTrackingCommand() || !openSelectedTrackingPage(dismissAfterRun)) {
        execute(*selected, std::move(dismissAfterRun));
    }
}

void LauncherCommandInteractionCoordinator::executeAction(LauncherAction action, Dismiss dismissAfterRun) {
    assertMainThread();
    // The form is asked first, so its own actions run with its values and do not reach the media
    // or command routes. An action that is not in the form's list goes on below.
    if (const auto form = commandFlow_.destinations().formDocument();
        form && LauncherCommandFormActions::offers(*form, action)) {
        runFormAction(*form, std::move(action), std::move(dismissAfterRun));
        return;
    }
    // The callback is passed as a copy because a false answer leaves it to be used by the command
    // flow.
    if (media_.perform(action, selection_.isMediaPlaybackSelected(), dismissAfterRun)) {
        return;
    }
    const auto camera = commandFlow_.destinations().cameraCommand();
    // An open camera is the context even if a row is selected behind it.
    const auto context = camera ? camera : contextCommand();
    // Only the action that the command itself would run counts as using it. Another action from
    // its palette, such as one that copies something, runs with the same context but leaves the
    // usage alone.
    const bool recordsUsage = context && action.commandAction == context->execution().action;
    commandFlow_.executeAction(action, context, state_.commandFlowContext(), recordsUsage, std::move(dismissAfterRun));
}

// Takes its context from the caller instead of the selection and records no usage. The system menu
// passes no command, so its actions are not tied to the row that happens to be selected.
void LauncherCommandInteractionCoordinator::executeMenuAction(const LauncherAction& action, Dismiss dismissAfterRun,
                                                              const std::optional<LauncherCommand>& contextCommand) {
    assertMainThread();
    commandFlow_.executeAction(action, contextCommand, state_.commandFlowContext(), false, std::move(dismissAfterRun));
}

void LauncherCommandInteractionCoordinator::executeCameraAction(const LauncherAction& action, Dismiss dismissAfterRun) {
    assertMainThread();
    menus_.closeActions();
    commandFlow_.executeAction(action, commandFlow_.destinations().cameraCommand(), state_.commandFlowContext(), false,
                               std::move(dismissAfterRun));
}

void LauncherCommandInteractionCoordinator::confirmSystemMenuAction(Dismiss dismissAfterRun) {
    assertMainThread();
    // Read while the menu is still open. With nothing selected the method ends here and the menu
    // stays open.
    const auto action = menus_.selectedSystemMenuAction();
    if (!action) {
        return;
    }
    menus_.closeSystemMenu();
    executeMenuAction(*action, std::move(dismissAfterRun), std::nullopt);
}

// Runs the first action with this identifier and does nothing for an unknown one. Unlike
// confirmSystemMenuAction, it does not close the menu itself.
void LauncherCommandInteractionCoordinator::executeSystemMenuAction(const std::string& actionID,
                                                                    Dismiss dismissAfterRun) {
    assertMainThread();
    for (const auto& action : menus_.systemMenuActions()) {
        if (action.id == actionID) {
            executeMenuAction(action, std::move(dismissAfterRun), std::nullopt);
            // Leaving at once also means the loop does not go on through the menu's actions after
            // a run that may have changed them.
            return;
        }
    }
}

void LauncherCommandInteractionCoordinator::runFormAction(const CommandFormDocument& form, LauncherAction action,
                                                          Dismiss dismissAfterRun) {
    // Submitting from the palette or by shortcut takes the same route as Return in
    // executeSelection, so a running form sync finishes before the values are sent.
    if (LauncherCommandFormActions::submits(form, action)) {
        menus_.closeActions();
        commandFlow_.dispatchAfterFormSync(std::move(dismissAfterRun));
    } else {
        commandFlow_.runFormAction(std::move(action), std::move(dismissAfterRun));
    }
}

// Follows the same precedence idea as Return, but the account panel has no palette and ends the
// search. A form yields at least its submission, while a detail without actions lets the later
// checks decide.
void LauncherCommandInteractionCoordinator::openActions() {
    assertMainThread();
    auto& destinations = commandFlow_.destinations();
    if (destinations.authDocument()) {
        return;
    }
    if (const auto form = destinations.formDocument()) {
        menus_.openActions(LauncherCommandFormActions::paletteActions(*form));
        return;
    }
    if (const auto detail = destinations.detailDocument(); detail && !detail->actions.empty()) {
        menus_.openActions(detail->actions);
        return;
    }
    if (destinations.cameraCommand()) {
        // An open camera ends the search even when it has no actions; otherwise the palette would
        // show those of a row behind it.
        if (auto actions = camera_.actions(); !actions.empty()) {
            menus_.openActions(std::move(actions));
        }
        return;
    }
    if (selection_.isMediaPlaybackSelected()) {
        menus_.openActions(media_.actions());
        return;
    }
    if (const auto context = contextCommand()) {
        actionPalette_.open(*context, openedTrackingNumber());
    }
}

// The answer says whether the selected row had tracking content, not whether the page opened.
// executeSelection relies on false to run the row normally.
bool LauncherCommandInteractionCoordinator::openSelectedTrackingPage(Dismiss dismissAfterRun) {
    assertMainThread();
    const auto selected = state_.selectedCommand();
    const auto* tracking = trackingContentOf(selected);
    if (!tracking) {
        return false;
    }
    commandFlow_.openTrackingPage(tracking->trackingNumber, selected, state_.commandFlowContext(),
                                  std::move(dismissAfterRun));
    return true;
}

bool LauncherCommandInteractionCoordinator::openSelectedTrackingDetails() {
    assertMainThread();
    const auto selected = state_.selectedCommand();
    // The content check comes first because it is also what guarantees that `selected` holds a
    // command before it is dereferenced.
    return trackingContentOf(selected) && openTrackingDetails(*selected, SelectionSource::keyboard);
}

bool LauncherCommandInteractionCoordinator::openTrackingDetails(const LauncherCommand& command,
                                                                SelectionSource source) {
    assertMainThread();
    const auto* tracking = command.content().trackingContent();
    if (!tracking) {
        return false;
    }
    // From here on the row is selected, even if the category check below then answers false.
    selection_.select(command.id(), source);
    std::string number;
    // A number named by the command's own action takes precedence over the one in its content. The
    // content's number is used only for commands of the tracking category; others that merely
    // carry tracking content open no details.
    if (const auto* details = command.execution().action.as<CommandAction::OpenTrackingDetails>()) {
        number = details->trackingNumber;
    } else if (command.identity().category == CommandCategory::tracking) {
        number = tracking->trackingNumber;
    } else {
        return false;
    }
    return commandFlow_.openTrackingDetails(number, command, state_.commandFlowContext(), true);
}

// Answers whether the key was taken as a shortcut. The sources are exclusive: an open palette, a
// form, a camera or the context command supplies the actions, and a miss in one does not fall
// through to the next.
bool LauncherCommandInteractionCoordinator::performActionShortcut(
    const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat, Dismiss dismissAfterRun) {
    assertMainThread();
    // Only the first candidate with a modifier, or a Space, is tried. A plain letter is passed
    // over, so ordinary typing ends here with false.
    const auto candidate = std::find_if(candidates.begin(), candidates.end(), [](const LauncherKeyboardShortcut& c) {
        const auto* named = std::get_if<LauncherKeyboardShortcut::Key::Named>(&c.key.value);
        return !c.modifiers.empty() || (named && *named == LauncherKeyboardShortcut::Key::Named::space);
    });
    const auto& destinations = commandFlow_.destinations();
    if (candidate == candidates.end() || destinations.authDocument() || menus_.isSystemMenuOpen()) {
        return false;
    }
    std::optional<LauncherAction> action;
    const auto form = destinations.formDocument();
    // With the palette open over a form, the branch below takes the key instead. With it closed, a
    // plain Space finds no action here and remains text for the field.
    if (form && !menus_.isActionsOpen()) {
        action = LauncherCommandFormActions::shortcutAction(*form, *candidate);
    } else if (menus_.isActionsOpen()) {
        // Once the palette's filter has text, a plain Space is part of it ("Copy Path").
        if (candidate->modifiers.empty() && !menus_.actionQuery().empty()) {
            return false;
        }
        action = LauncherActionShortcutMatcher::match(*candidate, menus_.actions());
    } else if (commandFlow_.destinations().cameraCommand()) {
        action = LauncherActionShortcutMatcher::match(*candidate, camera_.actions());
    } else {
        action = contextActionForShortcut(*candidate);
        // Only a key that is a shortcut completes a pending list: typing stays debounced.
        if (action && search_.completePendingRefresh()) {
            action = contextActionForShortcut(*candidate);
        }
    }
    if (!action) {
        return false;
    }
    // A held key runs its action once: repeats still answer true but start nothing.
    if (!isRepeat) {
        executeAction(*action, std::move(dismissAfterRun));
    }
    return true;
}

std::optional<LauncherAction>
LauncherCommandInteractionCoordinator::contextActionForShortcut(const LauncherKeyboardShortcut& shortcut) const {
    const auto context = contextCommand();
    if (!context) {
        return std::nullopt;
    }
    // Matches the actions the palette would be built from, for the same command and parcel number,
    // so a shortcut works without opening the palette.
    return LauncherActionShortcutMatcher::match(shortcut, actionPalette_.baseActions(*context, openedTrackingNumber()));
}

void LauncherCommandInteractionCoordinator::completePendingSearch() {
    search_.completePendingRefresh();
}

void LauncherCommandInteractionCoordinator::moveCommandSelection(int step) {
    assertMainThread();
    LauncherSelectionMoveContext context;
    for (const auto& command : state_.displayedCommands()) {
        context.visibleCommandIDs.push_back(command.id());
    }
    context.canSelectMediaPlayback = state_.isMediaSuggestionAvailable();
    context.keepsMediaInSelectionCycle = state_.isBlankQueryAtRoot();
    context.isRootCommandListActive = state_.isRootCommandListActive();
    // A query of spaces alone counts as empty here.
    context.queryIsEmpty = text::trimmed(search_.query()).empty();
    context.queryHistoryEntries = recorder_.history.entries();
    const auto result = selection_.move(step, context);
    if (const auto* recalled = std::get_if<LauncherSelectionMoveResults::QueryHistory>(&result)) {
        // The query is changed inside the selection's call, so whatever the change sets off
        // directly happens during history navigation. Other kinds of result need nothing further
        // here.
        selection_.withQueryHistoryNavigation([&] { state_.setQuery(recalled->text); });
    }
}

void LauncherCommandInteractionCoordinator::copyDetail() {
    assertMainThread();
    commandFlow_.copyDetailText();
}

void LauncherCommandInteractionCoordinator::closeForm() {
    assertMainThread();
    // The context is kept exactly when a command scope is open, and closeAuth follows the same
    // rule.
    commandFlow_.closeForm(commandFlow_.scope().isOpen());
}

void LauncherCommandInteractionCoordinator::closeAuth() {
    assertMainThread();
    commandFlow_.closeAuth(commandFlow_.scope().isOpen());
}

bool LauncherCommandInteractionCoordinator::removeSelectedClipboardHistoryItem() {
    assertMainThread();
    auto& destinations = commandFlow_.destinations();
    // A row is removed only while the list itself has the user's attention. With a form or the
    // palette open, for instance, the key must not delete the entry behind it.
    if (destinations.detailDocument() || destinations.formDocument() || destinations.authDocument() ||
        destinations.openedTrackingCommand() || menus_.overlay() != LauncherOverlay::none) {
        return false;
    }
    const auto selected = state_.selectedCommand();
    return selected && commandFlow_.removeClipboardItem(*selected, search_.query());
}

} // namespace kestrovane
