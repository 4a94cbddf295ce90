#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"

#include "KestrovaneShared/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeController.hpp"

#include <utility>

namespace kestrovane {

LauncherScopeRefreshWorkflow::LauncherScopeRefreshWorkflow(MainExecutor& main, LauncherScopeProvider provider,
                                                           std::shared_ptr<LauncherStoreScopeController> store,
                                                           std::shared_ptr<LauncherCommandScopeSession> session,
                                                           std::shared_ptr<LauncherScopeRefreshController> scheduler,
                                                           std::shared_ptr<LauncherScopeEventSink> events,
                                                           int storePageLimit)
    : main_(main), provider_(std::move(provider)), store_(std::move(store)), session_(std::move(session)),
      scheduler_(std::move(scheduler)), events_(std::move(events)), storePageLimit_(storePageLimit) {}

LauncherScopeRefreshController::Operation LauncherScopeRefreshWorkflow::reloadOperation() {
    return [weak = weak_from_this()](const std::string& query, CancellationToken task) {
        if (const auto self = weak.lock()) {
            self->reload(query, std::move(task), [] {});
        }
    };
}

void LauncherScopeRefreshWorkflow::setQuery(std::string query) {
    session_->updateQuery(query);
    if (session_->request() || session_->refreshAction()) {
        scheduler_->scheduleDebounced(std::move(query), reloadOperation());
    } else {
        scheduler_->cancelAll();
    }
}

void LauncherScopeRefreshWorkflow::scheduleRefresh(const std::vector<LauncherCommand>& commands) {
    if (scheduler_->scheduleAutoRefresh(commands, session_->query(), reloadOperation())) {
        session_->beginLoading();
    } else {
        session_->endLoading();
    }
}

void LauncherScopeRefreshWorkflow::reload(std::string query) {
    reload(std::move(query), CancellationToken(), [] {});
}

void LauncherScopeRefreshWorkflow::reload(std::string query, CancellationToken task, OnceCallable<void()> done) {
    if (task.isCancelled()) {
        done();
        return;
    }
    session_->updateQuery(query);
    auto request = session_->request();
    auto refreshAction = session_->refreshAction();
    auto title = session_->title();
    session_->beginLoading();
    provider_.loadScope(main_, request, refreshAction, query, storePageLimit_, task,
                        [weak = weak_from_this(), task, request, refreshAction, title,
                         done = std::move(done)](std::optional<LauncherScopeProvider::Result> result) mutable {
                            const auto self = weak.lock();
                            if (!self || task.isCancelled()) {
                                done();
                                return;
                            }
                            auto& session = *self->session_;
                            // A scope replaced or closed while loading keeps its own loading flags.
                            if (session.request() != request || session.refreshAction() != refreshAction ||
                                session.title() != title) {
                                done();
                                return;
                            }
                            if (!result) {
                                session.endLoading();
                                done();
                                return;
                            }
                            if (result->cacheRequest) {
                                session.cacheCommands(result->commands, *result->cacheRequest);
                            }
                            if (result->totalCount) {
                                self->store_->setVisibleTotalCount(*result->totalCount);
                            }
                            session.replaceCommands(result->commands);
                            self->events_->send(LauncherScopeTransition::CommandsChanged{false});
                            self->scheduleRefresh(result->commands);
                            done();
                        });
}

void LauncherScopeRefreshWorkflow::stopAutoRefresh() {
    scheduler_->cancelAutoRefresh();
    session_->endLoading();
}

} // namespace kestrovane
