#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class Clock;
class LauncherStoreScopeController;
class MainExecutor;

// Reloads the open scope when its query changes (debounced) and when its commands
// ask for an auto-refresh, and drops results that arrive for a scope no longer shown.
// Commands that keep asking are read again for at most the loading read limit from
// when they were shown; a reload of another kind starts that time anew.
class LauncherScopeRefreshWorkflow : public std::enable_shared_from_this<LauncherScopeRefreshWorkflow> {
public:
    static constexpr int defaultStorePageLimit = 120;

    LauncherScopeRefreshWorkflow(MainExecutor& main, const Clock& clock, LauncherScopeProvider provider,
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
    // A reload for a typed query selects its first row; the others keep the selection.
    enum class ReloadKind { requested, typedQuery, autoRefresh };

    [[nodiscard]] LauncherScopeRefreshController::Operation reloadOperation(ReloadKind kind);
    void reload(std::string query, CancellationToken task, OnceCallable<void()> done, ReloadKind kind);
    // Arms the next auto-refresh while the loading read limit allows it.
    void continueAutoRefresh(const std::vector<LauncherCommand>& commands);

    MainExecutor& main_;
    const Clock& clock_;
    LauncherScopeProvider provider_;
    std::shared_ptr<LauncherStoreScopeController> store_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshController> scheduler_;
    std::shared_ptr<LauncherScopeEventSink> events_;
    int storePageLimit_;
    // When the commands now shown first asked to be read again; none while they do not.
    std::optional<MonotonicTime> loadingSince_;
};

} // namespace kestrovane
