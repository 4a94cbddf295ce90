/*
 * Maps the route chosen for a key to calls on the menus, destinations, command flow, commands,
 * media and camera. handle reads a fresh snapshot for each key, since the same key means different
 * things with a palette, a form or a scope open. Commands that run get dismissAfterRun, while
 * dismiss serves just the route that hides the panel. navigateBack is both the target of a route
 * and a public entry, and it alone resets the transient state.
 */
#include "LauncherFeature/Interaction/LauncherInteractionCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

namespace kestrovane {

namespace Route = LauncherKeyIntentRoutes;

namespace {

// Routes that act on the selected or a listed command.
bool actsOnListedCommand(const LauncherKeyIntentRoute& route) {
    // The target of these routes depends on the result list, so handle completes a pending search
    // before performing them. A new route that picks from the list belongs here, or it may act on
    // results for an older query.
    return std::holds_alternative<Route::ConfirmSelection>(route) ||
           std::holds_alternative<Route::ExecuteVisibleCommand>(route) ||
           std::holds_alternative<Route::OpenActions>(route);
}

} // namespace

LauncherInteractionCoordinator::LauncherInteractionCoordinator(Dependencies dependencies)
    : state_(dependencies.state), menus_(dependencies.menus), destinations_(dependencies.destinations),
      commandFlow_(dependencies.commandFlow), commands_(dependencies.commands), media_(std::move(dependencies.media)),
      camera_(std::move(dependencies.camera)), resetTransientState_(std::move(dependencies.resetTransientState)) {
    // Checks the member, not the parameter, whose closure has already been moved out.
    requireClosures("LauncherInteractionCoordinator", {{"resetTransientState", bool(resetTransientState_)}});
}

LauncherKeyIntentRoutingSnapshot LauncherInteractionCoordinator::routingSnapshot() const {
    const auto top = destinations_.state().topDestination();
    LauncherKeyIntentRoutingSnapshot snapshot;
    snapshot.hasDetailDocument = destinations_.detailDocument().has_value();
    // Both must hold: a media row still selected after playback went away does not claim the media
    // keys.
    snapshot.canHandleMediaKeyEvent = state_.isMediaRowSelected() && state_.isMediaSuggestionAvailable();
    // The menus report one overlay at a time, so at most one of the next two flags is true.
    snapshot.isActionPaletteVisible = menus_.overlay() == LauncherOverlay::actions;
    snapshot.isSystemMenuVisible = menus_.overlay() == LauncherOverlay::systemMenu;
    snapshot.hasAuthDocument = destinations_.authDocument().has_value();
    snapshot.hasFormDocument = destinations_.formDocument().has_value();
    snapshot.hasOpenedTrackingCommand = destinations_.openedTrackingCommand().has_value();
    snapshot.hasCommandScope = commandFlow_.scope().isOpen();
    // Looks at the top of the path alone: a camera beneath another destination does not count.
    snapshot.hasCamera = top && top->is<CameraDestination>();
    return snapshot;
}

bool LauncherInteractionCoordinator::handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun) {
    assertMainThread();
    const auto route = LauncherKeyIntentRouter::route(intent, routingSnapshot());
    if (std::holds_alternative<Route::Unhandled>(route)) {
        return false; // the key goes on to the focused text field
    }
    // Kept out of the visit below because its result decides whether the key is consumed: when
    // nothing was removed, false leaves the key to the caller.
    if (std::holds_alternative<Route::RemoveSelectedClipboardHistoryItem>(route)) {
        return commands_.removeSelectedClipboardHistoryItem();
    }
    if (actsOnListedCommand(route)) {
        commands_.completePendingSearch(); // keys typed just before still choose the list
    }
    // A listed route prefers its own lambda to the generic one at the end. That last one also
    // accepts a route type added later, so a forgotten handler compiles and the key is swallowed
    // without effect.
    std::visit(
        Overloaded{
            [&](const Route::MediaTrack& track) { media_.changeTrack(track.direction); },
            [&](const Route::MediaSeek& seek) { media_.seek(seek.seconds); },
            [&](const Route::ExecuteVisibleCommand& execute) {
                commands_.executeVisibleCommand(execute.index, dismissAfterRun);
            },
            [&](const Route::MoveActionSelection& move) { menus_.moveActionSelection(move.step); },
            [&](const Route::MoveSystemMenuSelection& move) { menus_.moveSystemMenuSelection(move.step); },
            [&](const Route::MoveCommandSelection& move) { commands_.moveCommandSelection(move.step); },
            [&](const Route::CloseDetail&) { commandFlow_.closeDetail(commandFlow_.scope().isOpen()); },
            [&](const Route::CopyDetail&) { commands_.copyDetail(); },
            [&](const Route::MediaPlayPause&) { media_.playPause(); },
            [&](const Route::OpenActions&) { commands_.openActions(); },
            [&](const Route::OpenSettings&) { commands_.executeSystemMenuAction("system:settings", dismissAfterRun); },
            [&](const Route::ConfirmAction&) {
                // With no action selected nothing runs, yet the key is still consumed and does not
                // reach the text field.
                if (const auto action = menus_.selectedAction()) {
                    commands_.executeAction(*action, dismissAfterRun);
                }
            },
            [&](const Route::ConfirmSystemMenuAction&) { commands_.confirmSystemMenuAction(dismissAfterRun); },
            [&](const Route::SubmitAuth&) { commandFlow_.submitAuth(dismissAfterRun); },
            [&](const Route::SubmitForm&) { commandFlow_.dispatchAfterFormSync(dismissAfterRun); },
            [&](const Route::PerformCameraPrimaryAction&) {
                // The first listed action is the primary one; with an empty list the key does
                // nothing.
                if (const auto actions = camera_.actions(); !actions.empty()) {
                    commands_.executeCameraAction(actions.front(), dismissAfterRun);
                }
            },
            [&](const Route::ConfirmSelection&) {
                // Three attempts in order: the selected tracking page, if a tracking command is
                // open; then its details; then running the selection. The first two return whether
                // they took the key, so a success stops the chain and one press has one effect.
                if (destinations_.openedTrackingCommand() && commands_.openSelectedTrackingPage(dismissAfterRun)) {
                    return;
                }
                if (!commands_.openSelectedTrackingDetails()) {
                    commands_.executeSelection(dismissAfterRun);
                }
            },
            [&](const Route::CloseActions&) { menus_.closeActions(); },
            [&](const Route::CloseSystemMenu&) { menus_.closeSystemMenu(); },
            [&](const Route::CloseAuth&) { commands_.closeAuth(); },
            [&](const Route::CloseForm&) { commands_.closeForm(); },
            [&](const Route::NavigateBack&) { navigateBack(); },
            [&](const Route::NavigateBackFromCommandScope&) { commandFlow_.navigateBackFromCommandScope(); },
            [&](const Route::Dismiss&) {
                // May be empty, and calling an empty std::function throws std::bad_function_call.
                if (dismiss) {
                    dismiss();
                }
            },
            [](const auto&) {}, // handled: swallowed
        },
        route);
    return true;
}

void LauncherInteractionCoordinator::navigateBack() {
    assertMainThread();
    // Both are read before going back, which changes them; afterwards it could not be told whether
    // this call closed the last destination.
    const bool wasEmpty = destinations_.state().path.empty();
    const bool hasScope = commandFlow_.scope().isOpen();
    commandFlow_.navigateBack(hasScope);
    // Resets only on the step from some destination to none with no scope left. A path going from
    // 2 to 1 keeps the state, 1 to 0 resets it, 1 to 0 with a scope still open keeps it, and a
    // path empty from the start keeps it.
    if (wasEmpty || !destinations_.state().path.empty() || commandFlow_.scope().isOpen()) {
        return;
    }
    resetTransientState_();
}

} // namespace kestrovane
