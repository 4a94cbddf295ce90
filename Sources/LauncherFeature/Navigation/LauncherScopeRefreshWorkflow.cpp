/*
 * Turns typed queries, expired timers and direct requests into one private reload, which loads the
 * scope through the provider and writes the result into the shared session. The request, refresh
 * action and title copied before the load are compared with the session's when the result arrives,
 * and a mismatch discards it. An applied result arms the next auto-refresh from its own commands,
 * so the loop goes on until they ask no more or the read limit has passed. loadingSince_ carries
 * the start of that loop from one round to the next.
 */
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeRefreshPolicy.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeController.hpp"

#include <utility>

namespace kestrovane {

LauncherScopeRefreshWorkflow::LauncherScopeRefreshWorkflow(MainExecutor& main, const Clock& clock,
                                                           LauncherScopeProvider provider,
                                                           std::shared_ptr<LauncherStoreScopeController> store,
                                                           std::shared_ptr<LauncherCommandScopeSession> session,
                                                           std::shared_ptr<LauncherScopeRefreshController> scheduler,
                                                           std::shared_ptr<LauncherScopeEventSink> events,
                                                           int storePageLimit)
    : main_(main), clock_(clock), provider_(std::move(provider)), store_(std::move(store)),
      session_(std::move(session)), scheduler_(std::move(scheduler)), events_(std::move(events)),
      storePageLimit_(storePageLimit) {}

LauncherScopeRefreshController::Operation LauncherScopeRefreshWorkflow::reloadOperation(ReloadKind kind) {
    // The operation waits inside a pending timer, so it holds the workflow weakly; a timer that
    // outlives the workflow does nothing.
    return [weak = weak_from_this(), kind](const std::string& query, CancellationToken task) {
        if (const auto self = weak.lock()) {
            self->reload(
                query, std::move(task), [] {}, kind);
        }
    };
}

void LauncherScopeRefreshWorkflow::setQuery(std::string query) {
    session_->updateQuery(query);
    if (session_->request() || session_->refreshAction()) {
        scheduler_->scheduleDebounced(std::move(query), reloadOperation(ReloadKind::typedQuery));
    } else {
        // Stops the auto-refresh as well, which would otherwise still fire with the query it was
        // armed with.
        scheduler_->cancelAll();
    }
}

void LauncherScopeRefreshWorkflow::scheduleRefresh(const std::vector<LauncherCommand>& commands) {
    // Without a stored start, continueAutoRefresh counts from now and gives these commands the
    // full limit.
    loadingSince_.reset();
    continueAutoRefresh(commands);
}

void LauncherScopeRefreshWorkflow::continueAutoRefresh(const std::vector<LauncherCommand>& commands) {
    const auto now = clock_.monotonicNow();
    // A first round has no start, so the elapsed time is zero. Later rounds keep the old one:
    // started at 10 s and called again at 25 s, the loop has used 15 s of the limit.
    const auto since = loadingSince_.value_or(now);
    const bool withinLimit = now - since < LauncherCommandScopeRefreshPolicy::loadingReadLimit;
    if (withinLimit &&
        scheduler_->scheduleAutoRefresh(commands, session_->query(), reloadOperation(ReloadKind::autoRefresh))) {
        loadingSince_ = since;
        session_->beginLoading();
    } else {
        // Past the limit the list stays as it shows, however long it says it loads.
        scheduler_->cancelAutoRefresh();
        loadingSince_.reset();
        session_->endLoading();
    }
}

void LauncherScopeRefreshWorkflow::reload(std::string query) {
    reload(std::move(query), CancellationToken(), [] {});
}

void LauncherScopeRefreshWorkflow::reload(std::string query, CancellationToken task, OnceCallable<void()> done) {
    reload(std::move(query), std::move(task), std::move(done), ReloadKind::requested);
}

void LauncherScopeRefreshWorkflow::reload(std::string query, CancellationToken task, OnceCallable<void()> done,
                                          ReloadKind kind) {
    // Tested before the session is touched, so a reload cancelled beforehand changes neither the
    // query nor the loading state.
    if (task.isCancelled()) {
        done();
        return;
    }
    session_->updateQuery(query);
    // These are copies, since the callback has to compare the scope as it was now with the session
    // as it is then.
    auto request = session_->request();
    auto refreshAction = session_->refreshAction();
    auto title = session_->title();
    session_->beginLoading();
    provider_.loadScope(
        main_, request, refreshAction, query, storePageLimit_, task,
        [weak = weak_from_this(), task, request, refreshAction, title, kind,
         done = std::move(done)](std::optional<LauncherScopeProvider::Result> result) mutable {
            const auto self = weak.lock();
            if (!self || task.isCancelled()) {
                done();
                return;
            }
            auto& session = *self->session_;
            // A scope replaced or closed while loading keeps its own loading flags.
            if (session.request() != request || session.refreshAction() != refreshAction || session.title() != title) {
                done();
                return;
            }
            // Without a result the shown commands stay, the loading state ends and no further
            // auto-refresh is armed from here.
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
            // Not moved out of the result, because the same commands are read again below to arm
            // the next refresh.
            session.replaceCommands(result->commands);
            self->events_->send(LauncherScopeTransition::CommandsChanged{kind == ReloadKind::typedQuery});
            if (result->message) {
                self->events_->send(*result->message);
            }
            // Arming again cancels the auto-refresh slot, which for a timed reload still holds
            // this reload's own token. The result has been applied by then and the token is not
            // tested again.
            if (kind == ReloadKind::autoRefresh) {
                self->continueAutoRefresh(result->commands);
            } else {
                self->scheduleRefresh(result->commands);
            }
            // Runs before the launch event, so the caller knows that the reload has ended when the
            // launch goes out.
            done();
            if (result->launch) {
                self->events_->send(*result->launch);
            }
        });
}

void LauncherScopeRefreshWorkflow::stopAutoRefresh() {
    scheduler_->cancelAutoRefresh();
    // Forgets the start too, so a refresh armed later does not inherit time already used up.
    loadingSince_.reset();
    session_->endLoading();
}

} // namespace kestrovane
