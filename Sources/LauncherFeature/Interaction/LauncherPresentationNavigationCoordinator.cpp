/*
 * Undoes one level of navigation at a time. The top destination picks the branch: each kind closes
 * through the destination session after whatever has to stop first, and most branches then send
 * events into the command flow so that menus or the selection follow. With no destination on top,
 * control passes to the command scope, so a scope lying under a destination is not stepped out of
 * by the same call.
 */
#include "LauncherFeature/Interaction/LauncherPresentationNavigationCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherImportedScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherScopeLifecycleCoordinator.hpp"

#include <utility>

namespace kestrovane {

using FlowEvent = LauncherCommandFlowEvent;

LauncherPresentationNavigationCoordinator::LauncherPresentationNavigationCoordinator(Dependencies dependencies)
    : destinations_(dependencies.destinations), status_(dependencies.status), scope_(dependencies.scope),
      scopeLifecycle_(dependencies.scopeLifecycle), importedScope_(dependencies.importedScope),
      cancelRuntimeTasks_(std::move(dependencies.cancelRuntimeTasks)), events_(dependencies.events),
      deactivateCamera_(std::move(dependencies.deactivateCamera)) {
    // The members are checked, not `dependencies`, because the closures have already been moved
    // out of it.
    requireClosures("LauncherPresentationNavigationCoordinator",
                    {{"cancelRuntimeTasks", bool(cancelRuntimeTasks_)}, {"deactivateCamera", bool(deactivateCamera_)}});
}

void LauncherPresentationNavigationCoordinator::navigateBack(bool preservingFooterContext) {
    assertMainThread();
    const auto top = destinations_.state().topDestination();
    if (!top) {
        navigateBackFromCommandScope();
        return;
    }
    const bool clear = !preservingFooterContext;
    std::visit(Overloaded{
                   [&](const AuthDestination&) {
                       destinations_.closeAuth(clear);
                       events_.send(FlowEvent::CloseActions{});
                   },
                   [&](const FormDestination&) {
                       // The import observer stops before the page closes, here and for details,
                       // the two kinds that do so.
                       importedScope_.stopPresentationObserver(true);
                       destinations_.closeForm(clear);
                       events_.send(FlowEvent::CloseActions{});
                   },
                   [&](const DetailDestination&) {
                       importedScope_.stopPresentationObserver(true);
                       destinations_.closeDetail(clear);
                   },
                   [&](const TrackingDestination&) {
                       destinations_.closeTracking(clear);
                       // With the tracking gone, the selection is synced with first preferred.
                       events_.send(FlowEvent::SyncSelection{true});
                   },
                   [&](const CameraDestination&) {
                       // The camera is switched off while its destination still exists; this
                       // branch alone sends both events.
                       deactivateCamera_();
                       destinations_.closeCamera(clear);
                       events_.send(FlowEvent::CloseActions{});
                       events_.send(FlowEvent::SyncSelection{true});
                   },
               },
               top->value);
}

void LauncherPresentationNavigationCoordinator::navigateBackFromCommandScope() {
    assertMainThread();
    // At the root list back does nothing, so runtime tasks keep running.
    if (!scope_.isOpen()) {
        return;
    }
    cancelRuntimeTasks_();
    // The message appears only when the lifecycle answers false; on true the status is left alone
    // here.
    if (!scopeLifecycle_.navigateBack()) {
        status_.setMessage("Back to Kestrovane");
    }
}

} // namespace kestrovane
