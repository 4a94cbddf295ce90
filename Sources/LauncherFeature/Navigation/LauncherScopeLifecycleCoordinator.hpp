#pragma once

#include <memory>

namespace kestrovane {

class LauncherClipboardScopeWorkflow;
class LauncherCommandScopeSession;
class LauncherImportedScopeWorkflow;
class LauncherScopeEventSink;
class LauncherScopeRefreshWorkflow;
class LauncherStoreScopeWorkflow;

// Ends command scopes: back to the previous scope, closing, tearing down when
// the launcher stops, and connecting the clipboard scope to history changes.
class LauncherScopeLifecycleCoordinator {
public:
    LauncherScopeLifecycleCoordinator(std::shared_ptr<LauncherCommandScopeSession> session,
                                      std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                      std::shared_ptr<LauncherImportedScopeWorkflow> imported,
                                      std::shared_ptr<LauncherStoreScopeWorkflow> store,
                                      std::shared_ptr<LauncherClipboardScopeWorkflow> clipboard,
                                      std::shared_ptr<LauncherScopeEventSink> events);

    // Restores the previous scope and answers true, or closes the first one and answers false.
    bool navigateBack();
    void close();
    // Stops everything in flight but leaves the scope as it is and reports no transition.
    void tearDown();
    // Ends the load in flight, if any, reporting it cancelled.
    void cancelActiveLoad();
    void observeClipboardChanges();

private:
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh_;
    std::shared_ptr<LauncherImportedScopeWorkflow> imported_;
    std::shared_ptr<LauncherStoreScopeWorkflow> store_;
    std::shared_ptr<LauncherClipboardScopeWorkflow> clipboard_;
    std::shared_ptr<LauncherScopeEventSink> events_;
};

} // namespace kestrovane
