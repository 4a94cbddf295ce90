/*
 * Opens the schedule scope by starting a session load, waiting for the events and then filling the
 * session and telling the event sink. The load id ties the steps together: an answer whose load is
 * no longer active changes nothing, yet `done` still runs.
 */
#include "LauncherFeature/Navigation/LauncherScheduleScopeWorkflow.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

LauncherScheduleScopeWorkflow::LauncherScheduleScopeWorkflow(LauncherScheduleScopeLoader loader,
                                                             std::shared_ptr<LauncherCommandScopeSession> session,
                                                             std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                                             std::shared_ptr<LauncherScopeEventSink> events)
    : loader_(std::move(loader)), session_(std::move(session)), refresh_(std::move(refresh)),
      events_(std::move(events)) {}

void LauncherScheduleScopeWorkflow::open(const LauncherCommand& contextCommand, OnceCallable<void()> done) {
    const auto id = session_->beginLoad();
    events_->send(LauncherScopeOperationEvent::Started{LauncherScopeOperationKind::schedule, id, contextCommand});
    std::weak_ptr<LauncherCommandScopeSession> weakSession = session_;
    // The callback captures copies and shared pointers instead of `this`, so the workflow may be
    // destroyed before the answer arrives. The session is held weakly, so a pending load does not
    // prolong its life.
    loader_.load([weakSession, loader = loader_, refresh = refresh_, events = events_, id, contextCommand,
                  done = std::move(done)](std::vector<LauncherCommand> commands, std::uint64_t startedAt) mutable {
        const auto session = weakSession.lock();
        if (!session || !session->isActiveLoad(id)) {
            done();
            return;
        }
        // Placed after the check for an active load, so superseded answers are not timed.
        loader.recordDuration(startedAt, commands.size());
        if (!session->finishLoad(id)) {
            done();
            return;
        }
        session->setTitle(std::string(title));
        // Request and refresh action are cleared because the session may still hold those of the
        // scope that was open before.
        session->setRequest(std::nullopt);
        session->setRefreshAction(std::nullopt);
        session->setCommands(commands);
        session->updateQuery("");
        session->endLoading();
        session->setContextCommand(contextCommand);
        // Sent once the session holds the title, commands and context command, so a listener that
        // reads the session finds the new scope.
        events->send(LauncherScopeTransition::Opened{false});
        refresh->scheduleRefresh(commands);
        // An empty list still completes the open, with its own wording; three events give "3
        // upcoming events".
        const auto status =
            commands.empty() ? std::string("No upcoming events") : fmt::format("{} upcoming events", commands.size());
        events->send(LauncherScopeOperationEvent::Completed{LauncherScopeOperationKind::schedule, id, status});
        done();
    });
}

} // namespace kestrovane
