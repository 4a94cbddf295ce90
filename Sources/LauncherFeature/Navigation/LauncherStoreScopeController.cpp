/*
 * Fetches store pages through the provider and keeps the announced total and the paging state. The
 * first page goes back through a reply, while later pages are merged into the caller's list and
 * handed to its update callback. Both ask the caller's currency check before they write the total,
 * so an outdated answer leaves it alone. A next-page load is known by its token: starting another
 * cancels the old token, and a load with a cancelled token may no longer clear the loading flag.
 */
#include "LauncherFeature/Navigation/LauncherStoreScopeController.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace kestrovane {

LauncherStoreScopeController::LauncherStoreScopeController(MainExecutor& main, LauncherScopeProvider provider,
                                                           LauncherTelemetryClient telemetry, int pageLimit)
    : main_(main), provider_(std::move(provider)), telemetry_(std::move(telemetry)), pageLimit_(pageLimit) {}

void LauncherStoreScopeController::loadFirstPage(const std::string& query, CurrencyCheck isCurrent,
                                                 OnceCallable<void(AsyncResult<std::optional<FirstPage>>)> reply) {
    const auto startedAt = telemetry_.startTimer();
    // The callback holds the controller strongly, so a first page can still be answered after the
    // owner has let go of it. loadNextPage holds it weakly and gives up instead.
    provider_.storePage(
        query, 0, pageLimit_, CancellationToken(),
        replyOnMain<AsyncResult<StorePage>>(main_, [self = shared_from_this(), startedAt,
                                                    isCurrent = std::move(isCurrent),
                                                    reply = std::move(reply)](AsyncResult<StorePage> answer) mutable {
            // Asked before the failure test, so an outdated load records no duration, whichever
            // way it ended.
            if (!isCurrent()) {
                reply(std::optional<FirstPage>());
                return;
            }
            if (answer.failed()) {
                self->telemetry_.recordDuration({"store.loadCommands", startedAt, "", loadCommandsWarningMS, true});
                reply(answer.failure());
                return;
            }
            auto& page = answer.value();
            // Stored before the reply runs, so the receiver already reads the new total from the
            // controller.
            self->visibleTotalCount_ = page.totalCount;
            self->telemetry_.recordDuration({"store.loadCommands", startedAt,
                                             fmt::format("commands={} total={}", page.commands.size(), page.totalCount),
                                             loadCommandsWarningMS, false});
            reply(
                std::optional<FirstPage>(FirstPage{std::move(page.commands), page.totalCount, std::move(page.notice)}));
        }));
}

void LauncherStoreScopeController::loadNextPage(std::string query, int offset, std::vector<LauncherCommand> loaded,
                                                CurrencyCheck isCurrent,
                                                std::function<void(std::vector<LauncherCommand>)> update) {
    // Set at once and not in the posted work, so a caller that asks isPageLoading in between does
    // not start the same page again.
    isPageLoading_ = true;
    CancellationToken task;
    // Replacing the token cancels a load still under way, whose callbacks then neither apply a
    // page nor clear the flag set above.
    pageTask_.reset(task);
    main_.post([weak = weak_from_this(), task, query = std::move(query), offset, loaded = std::move(loaded),
                isCurrent = std::move(isCurrent), update = std::move(update)]() mutable {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // A cancelled load never applies its page.
        const auto stillCurrent = [task, isCurrent] { return !task.isCancelled() && isCurrent(); };
        // Nothing is requested past the end: with a total of 120, offset 120 stops here and offset
        // 119 goes on. The loading flag still has to be cleared.
        if (!stillCurrent() || offset >= self->visibleTotalCount_) {
            self->finishPageTask(task);
            return;
        }
        self->provider_.storePageIfAvailable(self->main_, query, offset, self->pageLimit_, task,
                                             [weak, task, stillCurrent, loaded = std::move(loaded),
                                              update = std::move(update)](std::optional<StorePage> page) mutable {
                                                 const auto self = weak.lock();
                                                 if (!self) {
                                                     return;
                                                 }
                                                 if (page && stillCurrent()) {
                                                     self->visibleTotalCount_ = page->totalCount;
                                                     // Ids are gathered from the rows held before this
                                                     // page. With a, b loaded and a page of b, c, the
                                                     // merged list is a, b, c: held rows keep their place
                                                     // and new ones follow in page order.
                                                     std::set<std::string> loadedIDs;
                                                     for (const auto& command : loaded) {
                                                         loadedIDs.insert(command.id());
                                                     }
                                                     for (auto& command : page->commands) {
                                                         if (!loadedIDs.contains(command.id())) {
                                                             loaded.push_back(std::move(command));
                                                         }
                                                     }
                                                     // isPageLoading still answers true during this call.
                                                     // If the callback starts another page load, this
                                                     // token is cancelled and finishPageTask below leaves
                                                     // the new load alone.
                                                     update(std::move(loaded));
                                                 }
                                                 // Also reached when no page came or the caller's
                                                 // check failed, so the flag does not stay set after
                                                 // such a load.
                                                 self->finishPageTask(task);
                                             });
    });
}

void LauncherStoreScopeController::finishPageTask(const CancellationToken& task) {
    // A load that was replaced must not end the one that replaced it.
    if (task.isCancelled()) {
        return;
    }
    isPageLoading_ = false;
    pageTask_.cancel();
}

void LauncherStoreScopeController::cancelPaging() {
    pageTask_.cancel();
    // Cleared here because finishPageTask ignores a cancelled token and would leave the flag set.
    isPageLoading_ = false;
}

void LauncherStoreScopeController::reset() {
    // Paging stops as well, since a late page would otherwise write its total over the zero.
    cancelPaging();
    visibleTotalCount_ = 0;
}

} // namespace kestrovane
