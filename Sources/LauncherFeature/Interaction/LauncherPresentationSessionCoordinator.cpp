/*
 * Builds every presentation from two steps: `resetTransientState`, which throws away what was
 * open, and `preparePresentation`, which refreshes or re-selects the list and presents. The
 * request kind decides whether the reset comes first, and it has to come first, because the
 * preparation reads the scope and the query that the reset changes. Commands and the clipboard
 * scope are opened only after both steps. A single flag, set from outside between showings, forces
 * the reset of a standard presentation, and handling a request of whichever kind uses it up.
 */
#include "LauncherFeature/Interaction/LauncherPresentationSessionCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherClipboardScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherScopeLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

#include <utility>

namespace kestrovane {

LauncherPresentationSessionCoordinator::LauncherPresentationSessionCoordinator(Dependencies dependencies)
    : collaborators_(std::move(dependencies.collaborators)), destinations_(dependencies.destinations),
      status_(dependencies.status), transientMenus_(dependencies.transientMenus), scope_(dependencies.scope),
      scopeLifecycle_(dependencies.scopeLifecycle), storeScope_(dependencies.storeScope),
      clipboardScope_(dependencies.clipboardScope), lifecycle_(dependencies.lifecycle), clock_(dependencies.clock) {
    // An empty closure is caught at construction rather than as a failed call halfway through a
    // presentation.
    requireClosures("LauncherPresentationSessionCoordinator",
                    {{"catalogCommands", bool(collaborators_.catalogCommands)},
                     {"query", bool(collaborators_.query)},
                     {"reloadSavedTrackings", bool(collaborators_.reloadSavedTrackings)},
                     {"refreshCalendarIfNeeded", bool(collaborators_.refreshCalendarIfNeeded)},
                     {"hasVisibleCommands", bool(collaborators_.hasVisibleCommands)},
                     {"refreshVisibleCommands", bool(collaborators_.refreshVisibleCommands)},
                     {"syncSelection", bool(collaborators_.syncSelection)},
                     {"selectCommand", bool(collaborators_.selectCommand)},
                     {"runCommand", bool(collaborators_.runCommand)},
                     {"preferMediaPlaybackOnPresentation", bool(collaborators_.preferMediaPlaybackOnPresentation)},
                     {"applyMediaPlaybackPreference", bool(collaborators_.applyMediaPlaybackPreference)},
                     {"isMediaSuggestionAvailable", bool(collaborators_.isMediaSuggestionAvailable)},
                     {"clearInlineArguments", bool(collaborators_.clearInlineArguments)},
                     {"resetQueryHistoryNavigation", bool(collaborators_.resetQueryHistoryNavigation)}});
}

void LauncherPresentationSessionCoordinator::handle(const LauncherPresentationRequest& request) {
    assertMainThread();
    std::visit(
        Overloaded{
            [&](const LauncherPresentationRequest::Standard&) { presentStandard(); },
            [&](const LauncherPresentationRequest::LastScreen&) {
                // A pending reset is dropped, not postponed: returning to the last screen
                // overrules it, and the next standard presentation will not find it.
                shouldResetOnNextPresentation_ = false;
                preparePresentation(false);
            },
            [&](const LauncherPresentationRequest::Home&) {
                shouldResetOnNextPresentation_ = false;
                resetTransientState();
                preparePresentation(true);
            },
            [&](const LauncherPresentationRequest::OpenEntryPoint& entryPoint) { presentEntryPoint(entryPoint.id); },
        },
        request.value);
}

void LauncherPresentationSessionCoordinator::presentStandard() {
    assertMainThread();
    // A launcher left at its list with a typed query comes back at home; one left
    // inside a destination or a scope comes back as it was.
    const bool resetDue = destinations_.state().path.empty() && !scope_.isOpen() && !collaborators_.query().empty();
    // Example: at the root list with the query "cal" the reset is due. With the same query inside
    // an open scope it is not, unless the flag was set. The flag is read before it is cleared, so
    // it counts once.
    const bool reset = resetDue || shouldResetOnNextPresentation_;
    shouldResetOnNextPresentation_ = false;
    if (reset) {
        resetTransientState();
    }
    preparePresentation(reset);
}

void LauncherPresentationSessionCoordinator::presentEntryPoint(const std::string& id) {
    assertMainThread();
    shouldResetOnNextPresentation_ = false;
    // The home steps run before the lookup, so an unknown id still leaves the launcher presented
    // at home, with the status message as the only difference.
    resetTransientState();
    preparePresentation(true);
    // The closure returns its own vector, which lives for the whole loop, so `command` stays valid
    // even if running it changes the catalogue.
    for (const auto& command : collaborators_.catalogCommands()) {
        // An id alone is not enough: a command that has the id but is no entry point is passed
        // over and ends in the unavailable message.
        if (command.id() == id && isEntryPointCommand(command)) {
            collaborators_.selectCommand(command.id());
            collaborators_.runCommand(command, LauncherCommandFlowContext{collaborators_.query(), true, command});
            return;
        }
    }
    status_.setMessage(std::string(entryPointUnavailableMessage));
}

void LauncherPresentationSessionCoordinator::presentClipboardHistory(const LauncherCommand& contextCommand) {
    assertMainThread();
    // Home comes first because its reset closes the open scope; opened earlier, the clipboard
    // scope would be closed again.
    handle(LauncherPresentationRequest::Home{});
    clipboardScope_.open(contextCommand);
}

std::vector<LauncherPresentationRequest::EntryPoint>
LauncherPresentationSessionCoordinator::entryPointCommands() const {
    std::vector<LauncherPresentationRequest::EntryPoint> entryPoints;
    for (const auto& command : collaborators_.catalogCommands()) {
        // Uses the same test as `presentEntryPoint`, so an id listed here is accepted there while
        // the catalogue stays the same. Catalogue order is kept.
        if (isEntryPointCommand(command)) {
            entryPoints.push_back({command.id(), command.presentation().title});
        }
    }
    return entryPoints;
}

// Leaves the reset flag and the lifecycle alone; the callers here follow it with
// `preparePresentation(true)`.
void LauncherPresentationSessionCoordinator::resetTransientState() {
    assertMainThread();
    // Closing the scope reports `closed`, whose handling clears the destinations and the query.
    scopeLifecycle_.close();
    transientMenus_.closeActions();
    transientMenus_.closeSystemMenu();
    collaborators_.clearInlineArguments();
    collaborators_.resetQueryHistoryNavigation();
}

void LauncherPresentationSessionCoordinator::preparePresentation(bool resetSelection) {
    assertMainThread();
    // Lookups are refreshed only when no scope is open. The answer is kept because it decides
    // below whether the list must be recomputed.
    const bool trackingsChanged = collaborators_.reloadSavedTrackings(!scope_.isOpen());
    // Repeated from the reset because presentations that keep the last screen never run it.
    transientMenus_.closeActions();
    transientMenus_.closeSystemMenu();
    collaborators_.refreshCalendarIfNeeded(clock_.wallNow());
    destinations_.incrementRevision();
    collaborators_.preferMediaPlaybackOnPresentation();
    // The full recompute runs only for changed trackings or an empty list. With unchanged
    // trackings and, say, five visible commands, only the selection is synced. Both branches take
    // `resetSelection` as their wish for the first row.
    if (trackingsChanged || !collaborators_.hasVisibleCommands()) {
        collaborators_.refreshVisibleCommands(LauncherCatalogScopeContext{scope_.commands(), scope_.isStoreActive(),
                                                                          storeScope_.visibleTotalCount(),
                                                                          scope_.isFilteredBySource()},
                                              resetSelection);
    } else {
        collaborators_.syncSelection(resetSelection);
    }
    lifecycle_.present();
    // Decided last, after the menus have been closed and the list and selection settled, since the
    // overlay and the query count in the answer.
    collaborators_.applyMediaPlaybackPreference(prefersNowPlaying());
}

// Both conditions must hold: a command that opens the camera but dismisses the launcher is not an
// entry point.
bool LauncherPresentationSessionCoordinator::isEntryPointCommand(const LauncherCommand& command) {
    const auto& action = command.execution().action;
    const bool opensEntryPoint = action.is<CommandAction::OpenStore>() || action.is<CommandAction::OpenSchedule>() ||
                                 action.is<CommandAction::OpenClipboardHistory>() ||
                                 action.is<CommandAction::OpenCamera>();
    return opensEntryPoint && !command.execution().dismissesLauncher;
}

bool LauncherPresentationSessionCoordinator::prefersNowPlaying() const {
    // Trimmed, so a query of spaces counts as empty here, whereas `presentStandard` tests the raw
    // text and takes it as typed.
    const bool queryIsEmpty = text::trimmed(collaborators_.query()).empty();
    const auto top = destinations_.state().topDestination();
    const bool showsTrackingOrNothing = !top || top->is<TrackingDestination>();
    const bool hasTransientOverlay = transientMenus_.overlay() != LauncherOverlay::none;
    if (!queryIsEmpty || scope_.isOpen() || !showsTrackingOrNothing || hasTransientOverlay) {
        return false;
    }
    // Past the guard the context has fixed values: no other destination, no scope, no overlay,
    // empty query. What remains open is whether media is available.
    return collaborators_.isMediaSuggestionAvailable(
        LauncherMediaSelectionContext{!showsTrackingOrNothing, scope_.isOpen(), hasTransientOverlay, queryIsEmpty});
}

} // namespace kestrovane
