#include "LauncherFeature/Navigation/LauncherImportedScopeWorkflow.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {

using LoadResult = LauncherExtensionScopeLoader::LoadResult;

LauncherImportedScopeWorkflow::LauncherImportedScopeWorkflow(
    MainExecutor& main, LauncherScopeProvider provider, std::shared_ptr<LauncherExtensionScopeLoader> loader,
    std::shared_ptr<LauncherCommandScopeSession> session, std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
    std::shared_ptr<LauncherRuntimePresentationObserver> presentationObserver,
    std::shared_ptr<LauncherScopeEventSink> events)
    : main_(main), provider_(std::move(provider)), loader_(std::move(loader)), session_(std::move(session)),
      refresh_(std::move(refresh)), presentationObserver_(std::move(presentationObserver)), events_(std::move(events)) {
}

void LauncherImportedScopeWorkflow::open(std::string title, const StoreExtensionCommandRequest& request,
                                         std::optional<LauncherCommand> contextCommand, OpenReply reply) {
    if (!provider_.canOpenNativeView(request)) {
        reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{provider_.reportURL(request)}));
        return;
    }
    // What another command presented is no longer read again.
    stopObserving();
    const auto loadID = session_->beginLoad();
    const auto cached = session_->cachedCommands(request);
    if (cached) {
        if (auto direct = loader_->directCommand(*cached, request)) {
            session_->finishLoad(loadID);
            reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Direct{std::move(*direct)}));
            return;
        }
        present(*cached, title, request, contextCommand);
        // The cached list shows as being refreshed while the fresh answer is fetched.
        session_->beginLoading();
    }
    auto loadRequest = request;
    loadRequest.context.insert_or_assign("scopeLoad", "open");
    std::weak_ptr<LauncherCommandScopeSession> weakSession = session_;
    std::weak_ptr<LauncherImportedScopeWorkflow> weakSelf = weak_from_this();
    loader_->load(
        loadRequest, !cached.has_value(),
        [weakSession, loadID] {
            const auto session = weakSession.lock();
            return session && session->isActiveLoad(loadID);
        },
        [weakSelf, title, request, contextCommand] {
            if (const auto self = weakSelf.lock()) {
                self->showLoadingScope(title, request, contextCommand);
            }
        },
        [weakSelf, loadID, title, request, contextCommand,
         reply = std::move(reply)](AsyncResult<LoadResult> answer) mutable {
            const auto self = weakSelf.lock();
            if (!self) {
                reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Cancelled{}));
                return;
            }
            if (answer.failed()) {
                // The session keeps what it shows and its active load; the caller reports the failure.
                reply(answer.failure());
                return;
            }
            self->finishOpen(std::move(answer.value()), loadID, title, request, contextCommand, std::move(reply));
        });
}

void LauncherImportedScopeWorkflow::finishOpen(LoadResult result, std::string loadID, const std::string& title,
                                               const StoreExtensionCommandRequest& request,
                                               const std::optional<LauncherCommand>& contextCommand, OpenReply reply) {
    const auto* answered = result.as<LoadResult::Commands>();
    if (!answered || !session_->finishLoad(loadID)) {
        reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Cancelled{}));
        return;
    }
    if (answered->commands) {
        auto commands = *answered->commands;
        const auto message = CommandScopeMessage::takeFrom(commands);
        const auto launch = CommandScopeLaunch::takeFrom(commands);
        if (auto direct = loader_->directCommand(commands, request)) {
            reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Direct{std::move(*direct)}));
            return;
        }
        session_->cacheCommands(commands, request);
        present(commands, title, request, contextCommand);
        if (message) {
            events_->send(*message);
        }
        refresh_->scheduleRefresh(commands);
        reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
        // Last: the command the list handed over to as it loaded replaces it.
        if (launch) {
            events_->send(*launch);
        }
        return;
    }
    // No list: a loading scope or cached list on screen goes away.
    if (session_->isLoading()) {
        cancelActiveRuntime();
        refresh_->scheduler().cancelAll();
        session_->close();
        events_->send(LauncherScopeTransition::Closed{});
    }
    reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{provider_.reportURL(request)}));
}

void LauncherImportedScopeWorkflow::present(const std::vector<LauncherCommand>& commands, const std::string& title,
                                            const StoreExtensionCommandRequest& request,
                                            const std::optional<LauncherCommand>& contextCommand) {
    setActiveRuntimeRequest(request);
    session_->clearBackStack();
    session_->setTitle(title);
    session_->setRequest(request);
    session_->setRefreshAction(CommandAction(request));
    session_->setCommands(commands);
    session_->updateQuery("");
    session_->endLoading();
    if (contextCommand) {
        session_->setContextCommand(contextCommand);
    }
    events_->send(LauncherScopeTransition::Opened{true});
}

void LauncherImportedScopeWorkflow::showLoadingScope(const std::string& title,
                                                     const StoreExtensionCommandRequest& request,
                                                     const std::optional<LauncherCommand>& contextCommand) {
    setActiveRuntimeRequest(request);
    session_->openLoading(title, request, std::nullopt, contextCommand);
    refresh_->scheduler().cancelAutoRefresh();
}

void LauncherImportedScopeWorkflow::observePresentation(const CommandAction& action) {
    refresh_->scheduler().cancelAll();
    session_->endLoading();
    pausedObservation_.reset();
    pausedScopeRefresh_ = false;
    observedAction_ = action;
    std::weak_ptr<LauncherScopeEventSink> weakEvents = events_;
    presentationObserver_->observe(action, [weakEvents](const ExtensionRuntimeResult& result) {
        const auto events = weakEvents.lock();
        if (!events) {
            return;
        }
        if (result.presentation) {
            events->send(*result.presentation);
        }
        if (auto message = LauncherScopeProvider::message(result)) {
            events->send(std::move(*message));
        }
        if (auto launch = LauncherScopeProvider::launch(result)) {
            events->send(std::move(*launch));
        }
    });
}

void LauncherImportedScopeWorkflow::stopPresentationObserver(bool rearmAutoRefresh) {
    stopObserving();
    if (rearmAutoRefresh && session_->commands()) {
        refresh_->scheduleRefresh(*session_->commands());
    }
}

void LauncherImportedScopeWorkflow::reset() {
    stopObserving();
    pausedScopeRefresh_ = false;
    pageLoad_.cancel();
    cancelActiveRuntime();
}

void LauncherImportedScopeWorkflow::stopObserving() {
    presentationObserver_->cancel();
    observedAction_.reset();
    pausedObservation_.reset();
}

void LauncherImportedScopeWorkflow::run(const ExtensionRuntimeRequest& request,
                                        OnceCallable<void(AsyncResult<std::optional<ExtensionRuntimeResult>>)> reply) {
    provider_.run(request, CancellationToken(),
                  replyOnMain<AsyncResult<std::optional<ExtensionRuntimeResult>>>(main_, std::move(reply)));
}

void LauncherImportedScopeWorkflow::loadMore(const std::string& rowID,
                                             const std::optional<std::string>& lastVisibleRowID) {
    if (!activeRuntimeRequest_ || !session_->isImportedExtensionScope() || pageLoad_.isActive() ||
        lastVisibleRowID != rowID) {
        return;
    }
    const auto& rows = *session_->commands();
    const auto row = std::ranges::find(rows, rowID, &LauncherCommand::id);
    const auto next =
        row == rows.end() ? std::nullopt : runtimeContextValue(row->execution().action, "scopeLoadMoreAction");
    if (!next) {
        return;
    }
    auto request = *row->execution().action.as<ExtensionRuntimeRequest>();
    request.action = *next;
    CancellationToken token;
    pageLoad_.reset(token);
    std::weak_ptr<LauncherImportedScopeWorkflow> weakSelf = weak_from_this();
    provider_.run(request, token,
                  replyOnMain<AsyncResult<std::optional<ExtensionRuntimeResult>>>(
                      main_, [weakSelf, token, scope = *activeRuntimeRequest_,
                              query = session_->query()](AsyncResult<std::optional<ExtensionRuntimeResult>> answer) {
                          const auto self = weakSelf.lock();
                          if (!self || token.isCancelled()) {
                              return;
                          }
                          self->pageLoad_ = ScopedCancellation();
                          const auto* rows = !answer.failed() && answer.value() ? answer.value()->scope() : nullptr;
                          // A page that fails to load leaves the list as it is, ready to try again.
                          if (!rows || self->activeRuntimeRequest_ != scope || self->session_->query() != query) {
                              return;
                          }
                          self->session_->replaceCommands(*rows);
                          self->events_->send(LauncherScopeTransition::CommandsChanged{false});
                          if (auto message = LauncherScopeProvider::message(*answer.value())) {
                              self->events_->send(std::move(*message));
                          }
                          self->refresh_->scheduleRefresh(*rows);
                          if (auto launch = LauncherScopeProvider::launch(*answer.value())) {
                              self->events_->send(std::move(*launch));
                          }
                      }));
}

void LauncherImportedScopeWorkflow::cancelActiveRuntime() {
    if (!activeRuntimeRequest_) {
        return;
    }
    auto request = std::exchange(activeRuntimeRequest_, std::nullopt);
    main_.post([provider = provider_, request = std::move(*request)] { provider.cancelRuntime(request); });
}

void LauncherImportedScopeWorkflow::setActiveRuntimeRequest(std::optional<StoreExtensionCommandRequest> request) {
    if (request == activeRuntimeRequest_) {
        return;
    }
    if (activeRuntimeRequest_ && panelShown_) {
        provider_.holdRuntime(*activeRuntimeRequest_, false);
    }
    activeRuntimeRequest_ = std::move(request);
    if (activeRuntimeRequest_ && panelShown_) {
        provider_.holdRuntime(*activeRuntimeRequest_, true);
    }
}

void LauncherImportedScopeWorkflow::setPanelShown(bool shown) {
    if (shown == panelShown_) {
        return;
    }
    if (activeRuntimeRequest_) {
        provider_.holdRuntime(*activeRuntimeRequest_, shown);
    }
    panelShown_ = shown;
    if (shown) {
        resumePolling();
    } else {
        pausePolling();
    }
}

void LauncherImportedScopeWorkflow::pausePolling() {
    if (presentationObserver_->isPolling()) {
        pausedObservation_ = observedAction_;
        presentationObserver_->cancel();
    }
    if (refresh_->scheduler().hasAutoRefreshTask()) {
        pausedScopeRefresh_ = true;
        refresh_->stopAutoRefresh();
    }
}

void LauncherImportedScopeWorkflow::resumePolling() {
    if (auto observation = std::exchange(pausedObservation_, std::nullopt)) {
        observePresentation(*observation);
        return;
    }
    if (std::exchange(pausedScopeRefresh_, false) && session_->isOpen()) {
        refresh_->reload(session_->query());
    }
}

} // namespace kestrovane
