/*
 * Runs the store scope by joining the page controller, the session, the refresh workflow and the
 * event sink. Opening takes a load id from the session, which decides later whether the answer
 * still counts, and fills the session before the opened event goes out. Further pages extend the
 * same command list, whose length is the offset of the next page. An import relays the provider's
 * events and, once it has ended, reloads the scope if it succeeded and the store is still shown.
 */
#include "LauncherFeature/Navigation/LauncherStoreScopeWorkflow.hpp"

#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

LauncherStoreScopeWorkflow::LauncherStoreScopeWorkflow(MainExecutor& main, LauncherScopeProvider provider,
                                                       std::shared_ptr<LauncherStoreScopeController> controller,
                                                       std::shared_ptr<LauncherCommandScopeSession> session,
                                                       std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                                       std::shared_ptr<LauncherScopeEventSink> events)
    : main_(main), provider_(std::move(provider)), controller_(std::move(controller)), session_(std::move(session)),
      refresh_(std::move(refresh)), events_(std::move(events)) {}

void LauncherStoreScopeWorkflow::open(const LauncherCommand& contextCommand, OnceCallable<void()> done) {
    // The id stands for this load in the currency check, in finishLoad and in the operation events
    // sent below.
    const auto id = session_->beginLoad();
    events_->send(LauncherScopeOperationEvent::Started{LauncherScopeOperationKind::store, id, contextCommand});
    std::weak_ptr<LauncherCommandScopeSession> weakSession = session_;
    controller_->loadFirstPage(
        "",
        [weakSession, id] {
            const auto session = weakSession.lock();
            return session && session->isActiveLoad(id);
        },
        [self = shared_from_this(), id, contextCommand,
         done = std::move(done)](AsyncResult<std::optional<LauncherStoreScopeController::FirstPage>> answer) mutable {
            auto& session = *self->session_;
            if (answer.failed()) {
                // The failure is reported only if finishLoad accepts the id, so a superseded open
                // ends without an event.
                if (session.finishLoad(id)) {
                    self->events_->send(LauncherScopeOperationEvent::Failed{LauncherScopeOperationKind::store, id,
                                                                            answer.failure().message()});
                }
                done();
                return;
            }
            // An empty answer short-circuits the test, so finishLoad is not called for a load the
            // controller already found outdated.
            if (!answer.value() || !session.finishLoad(id)) {
                done();
                return;
            }
            auto& page = *answer.value();
            session.setTitle("Store");
            session.setRequest(std::nullopt);
            // With the request empty, this action alone makes the scope reloadable: the refresh
            // workflow's setQuery debounces a reload if either of the two is set.
            session.setRefreshAction(CommandAction(CommandAction::OpenStore{}));
            // The commands are not moved, because scheduleRefresh reads them further down.
            session.setCommands(page.commands);
            session.updateQuery("");
            session.endLoading();
            session.setContextCommand(contextCommand);
            self->events_->send(LauncherScopeTransition::Opened{false});
            // Has to follow updateQuery and endLoading: it arms the timer with the session's query
            // and turns the loading state on again if the commands ask for a refresh.
            self->refresh_->scheduleRefresh(page.commands);
            // A notice from the store takes the place of the count. Without one, a total of 57
            // gives "57 extensions in Store".
            self->events_->send(LauncherScopeOperationEvent::Completed{
                LauncherScopeOperationKind::store, id,
                page.notice.value_or(fmt::format("{} extensions in Store", page.totalCount))});
            done();
        });
}

void LauncherStoreScopeWorkflow::loadMore(const std::string& rowID, const std::optional<std::string>& lastVisibleRowID,
                                          int visibleCount, const std::string& query) {
    if (!session_->isStoreActive()) {
        return;
    }
    auto loaded = session_->commands().value_or(std::vector<LauncherCommand>{});
    if (!lastVisibleRowID || rowID != *lastVisibleRowID) {
        return;
    }
    // With 120 rows visible of 300 announced the load goes ahead; at 300 of 300, or while a page
    // is on its way, it ends here.
    if (visibleCount >= controller_->visibleTotalCount() || controller_->isPageLoading()) {
        return;
    }
    std::weak_ptr<LauncherCommandScopeSession> weakSession = session_;
    std::weak_ptr<LauncherScopeEventSink> weakEvents = events_;
    // Read before the list is moved into the call below. It counts the rows held in the session,
    // which need not equal visibleCount.
    const auto offset = static_cast<int>(loaded.size());
    // The page applies only while the store scope is open with the query it was requested for, so
    // typing in the meantime drops it. Both callbacks hold the session weakly, and a session that
    // is gone counts as not current.
    controller_->loadNextPage(
        query, offset, std::move(loaded),
        [weakSession, query] {
            const auto session = weakSession.lock();
            return session && session->isStoreActive() && session->query() == query;
        },
        [weakSession, weakEvents](std::vector<LauncherCommand> merged) {
            if (const auto session = weakSession.lock()) {
                session->replaceCommands(std::move(merged));
            }
            // Sent after the session has the merged list, so a receiver that reads the session
            // finds the new rows.
            if (const auto events = weakEvents.lock()) {
                events->send(LauncherScopeTransition::CommandsChanged{false});
            }
        });
}

} // namespace kestrovane

namespace kestrovane {

void LauncherStoreScopeWorkflow::importExtension(const ExtensionImportRequest& request,
                                                 std::optional<LauncherCommand> contextCommand,
                                                 OnceCallable<void()> done) {
    const auto feedbackID = makeUuidString();
    // Shared by the two callbacks below: the event callback sets it and the completion reads it.
    // It lives on the heap because both outlast this call.
    const auto succeeded = std::make_shared<bool>(false);
    std::weak_ptr<LauncherScopeEventSink> weakEvents = events_;
    provider_.importExtension(
        request,
        forwardEachOnMain<StoreImportEvent>(
            main_,
            [weakEvents, succeeded, request, feedbackID, contextCommand](StoreImportEvent event) {
                // Tested before the event is moved away below, and outside the sink check, so a
                // success counts even when nobody listens any more.
                if (event.is<StoreImportEvent::Succeeded>()) {
                    *succeeded = true;
                }
                if (const auto events = weakEvents.lock()) {
                    events->send(LauncherScopeImportEvent{std::move(event), request, feedbackID, contextCommand});
                }
            }),
        [&main = main_, self = shared_from_this(), succeeded, done = std::move(done)]() mutable {
            // The completion goes through the main executor as the events do, so the flag is
            // written and read in one place and needs no lock.
            main.post([self, succeeded, done = std::move(done)]() mutable {
                // Either branch takes care of done: reload takes it over, or it runs here. The
                // query is read now and not when the import began, so the reload matches what has
                // been typed since.
                if (*succeeded && self->session_->isStoreActive()) {
                    self->refresh_->reload(self->session_->query(), CancellationToken(), std::move(done));
                } else {
                    done();
                }
            });
        });
}

} // namespace kestrovane
