#pragma once

#include "KestrovaneShared/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshController.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherStoreScopeController;
class MainExecutor;

// Reloads the open scope when its query changes (debounced) and when its commands
// ask for an auto-refresh, and drops results that arrive for a scope no longer shown.
class LauncherScopeRefreshWorkflow : public std::enable_shared_from_this<LauncherScopeRefreshWorkflow> {
public:
    static constexpr int defaultStorePageLimit = 120;

    LauncherScopeRefreshWorkflow(MainExecutor& main, LauncherScopeProvider provider,
                                 std::shared_ptr<LauncherStoreScopeController> store,
                                 std::shared_ptr<LauncherCommandScopeSession> session,
                                 std::shared_ptr<LauncherScopeRefreshController> scheduler,
                                 std::shared_ptr<LauncherScopeEventSink> events, int storePageLimit);

    [[nodiscard]] LauncherScopeRefreshController& scheduler() const { return *scheduler_; }

    // Stores the scope's query and reloads for it 250 ms after the last change;
    // a scope that cannot reload only keeps the query.
    void setQuery(std::string query);
    // Arms the auto-refresh for the commands just shown; an armed scope shows as loading.
    void scheduleRefresh(const std::vector<LauncherCommand>& commands);
    // Reloads the open scope for the query. `done` runs when the reload has ended,
    // whether it applied, dropped or was cancelled.
    void reload(std::string query, CancellationToken task, OnceCallable<void()> done);
    void reload(std::string query);
    // Ends the auto-refresh only; a pending debounced reload stays.
    void stopAutoRefresh();

private:
    [[nodiscard]] LauncherScopeRefreshController::Operation reloadOperation();

    MainExecutor& main_;
    LauncherScopeProvider provider_;
    std::shared_ptr<LauncherStoreScopeController> store_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshController> scheduler_;
    std::shared_ptr<LauncherScopeEventSink> events_;
    int storePageLimit_;
};

} // namespace kestrovane
