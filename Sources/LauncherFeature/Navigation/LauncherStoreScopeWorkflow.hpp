#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// The "Store" scope: its first page when it opens, further pages as the user
// scrolls to the last row, and extension imports started from it.
class LauncherStoreScopeWorkflow : public std::enable_shared_from_this<LauncherStoreScopeWorkflow> {
public:
    LauncherStoreScopeWorkflow(MainExecutor& main, LauncherScopeProvider provider,
                               std::shared_ptr<LauncherStoreScopeController> controller,
                               std::shared_ptr<LauncherCommandScopeSession> session,
                               std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                               std::shared_ptr<LauncherScopeEventSink> events);

    [[nodiscard]] LauncherStoreScopeController& controller() const { return *controller_; }
    [[nodiscard]] int visibleTotalCount() const { return controller_->visibleTotalCount(); }
    void setVisibleTotalCount(int count) { controller_->setVisibleTotalCount(count); }
    [[nodiscard]] bool isPageLoading() const { return controller_->isPageLoading(); }

    // Reports its progress as scope events, failures included; `done` runs when
    // the open has ended, also when a newer scope load superseded it.
    void open(const LauncherCommand& contextCommand, OnceCallable<void()> done);
    // Loads the next page when the last visible row came into view and the store
    // announced more rows than are visible.
    void loadMore(const std::string& rowID, const std::optional<std::string>& lastVisibleRowID, int visibleCount,
                  const std::string& query);
    // Forwards every import event with one fresh feedback id; a successful import
    // refreshes an open store scope for its query before `done` runs.
    void importExtension(const ExtensionImportRequest& request, std::optional<LauncherCommand> contextCommand,
                         OnceCallable<void()> done);
    void cancelPaging() { controller_->cancelPaging(); }
    void reset() { controller_->reset(); }

private:
    MainExecutor& main_;
    LauncherScopeProvider provider_;
    std::shared_ptr<LauncherStoreScopeController> controller_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh_;
    std::shared_ptr<LauncherScopeEventSink> events_;
};

} // namespace kestrovane
