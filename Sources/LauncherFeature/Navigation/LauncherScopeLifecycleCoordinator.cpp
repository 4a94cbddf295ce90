/*
 * Ends or rewinds the open scope by first stopping pending work, then changing the session, then
 * reporting the transition, so the event handler finds the session already in its new state. Each
 * public step asserts the main thread.
 */
#include "LauncherFeature/Navigation/LauncherScopeLifecycleCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/Navigation/LauncherClipboardScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherImportedScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeWorkflow.hpp"

#include <utility>

namespace kestrovane {

LauncherScopeLifecycleCoordinator::LauncherScopeLifecycleCoordinator(
    std::shared_ptr<LauncherCommandScopeSession> session, std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
    std::shared_ptr<LauncherImportedScopeWorkflow> imported, std::shared_ptr<LauncherStoreScopeWorkflow> store,
    std::shared_ptr<LauncherClipboardScopeWorkflow> clipboard, std::shared_ptr<LauncherScopeEventSink> events)
    : session_(std::move(session)), refresh_(std::move(refresh)), imported_(std::move(imported)),
      store_(std::move(store)), clipboard_(std::move(clipboard)), events_(std::move(events)) {}

bool LauncherScopeLifecycleCoordinator::navigateBack() {
    assertMainThread();
    cancelActiveLoad();
    imported_->presentationObserver().cancel();
    refresh_->scheduler().cancelAll();
    const auto snapshot = session_->popSnapshot();
    // Without an earlier snapshot this was the first scope, so going back closes it and sends
    // Closed instead of Restored.
    if (!snapshot) {
        close();
        return false;
    }
    session_->restore(*snapshot);
    events_->send(LauncherScopeTransition::Restored{snapshot->title, snapshot->query});
    // The snapshot's commands may be out of date, so they are shown at once and a refresh is
    // scheduled after the Restored event.
    refresh_->scheduleRefresh(snapshot->commands);
    return true;
}

void LauncherScopeLifecycleCoordinator::close() {
    assertMainThread();
    imported_->reset();
    refresh_->scheduler().cancelAll();
    store_->reset();
    cancelActiveLoad();
    session_->close();
    events_->send(LauncherScopeTransition::Closed{});
}

void LauncherScopeLifecycleCoordinator::tearDown() {
    assertMainThread();
    imported_->reset();
    cancelActiveLoad();
    refresh_->scheduler().cancelAll();
    store_->cancelPaging();
    clipboard_->previewRefreshCoalescer().cancel();
    // Registering replaces both earlier callbacks, so two empty ones disconnect the clipboard
    // scope from further changes.
    clipboard_->controller().provider.observeClipboardChanges([] {}, [] {});
    // Needed even after cancelActiveLoad, which returns before ending the loading state when no
    // load is active.
    session_->endLoading();
}

void LauncherScopeLifecycleCoordinator::cancelActiveLoad() {
    assertMainThread();
    const auto id = session_->takeActiveLoad();
    if (!id) {
        // No active load means no Cancelled event, so listeners are not told about an operation
        // that was not running.
        return;
    }
    session_->endLoading();
    events_->send(LauncherScopeOperationEvent::Cancelled{*id});
}

void LauncherScopeLifecycleCoordinator::observeClipboardChanges() {
    assertMainThread();
    clipboard_->observeChanges();
}

} // namespace kestrovane
