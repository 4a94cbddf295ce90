/*
 * Waits out the debounce, runs the client's search and passes on its results if nothing has
 * replaced it meanwhile. Each schedule first cancels the search before it, then makes a new token
 * and id. The token stops the work, and together with the id it tells a late result from the
 * current one.
 */
#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <fmt/format.h>

namespace kestrovane {

LauncherFileSearchPipeline::LauncherFileSearchPipeline(MainExecutor& main, LauncherFileSearchClient client,
                                                       LauncherTelemetryClient telemetry,
                                                       std::chrono::nanoseconds debounceDuration)
    : main_(main), client_(std::move(client)), telemetry_(std::move(telemetry)), debounceDuration_(debounceDuration) {}

void LauncherFileSearchPipeline::schedule(std::optional<LauncherFileSearchRequest> request, Completion completion) {
    // Comes before the check, so a call without a request still ends the running search.
    cancel();
    if (!request) {
        return;
    }
    const auto id = LauncherRequestID::make();
    // Set before the wait begins, so isActive() is true during the debounce too.
    activeSearchID_ = id;
    CancellationToken token;
    searchToken_.reset(token);

    // One token covers the wait and the search: cancelling it drops the timer or
    // ends the search process, whichever is running.
    auto timer = main_.postAfter(
        debounceDuration_,
        weakFactory_.bindOnce([token, id, query = std::move(request->query),
                               completion = std::move(completion)](LauncherFileSearchPipeline& self) mutable {
            // Checked again after the wait, so a cancelled request never reaches the client.
            if (token.isCancelled()) {
                return;
            }
            const auto startedAt = self.telemetry_.startTimer();
            // The search may outlive the pipeline, hence the weak reference. Telemetry is copied
            // because the duration is recorded before the pipeline is known to exist.
            self.client_.search(
                query, token,
                [target = self.weakFactory_.reference(), token, id, query, startedAt, telemetry = self.telemetry_,
                 completion = std::move(completion)](std::vector<LauncherCommand> results) mutable {
                    // Timed even when superseded, so slow searches show up in the log.
                    telemetry.recordDuration({"fileSearch.search", startedAt,
                                              fmt::format("queryLength={}", text::graphemeCount(query)), 250.0, false});
                    auto* const pipeline = target.get();
                    // The client may still complete after cancellation, so results pass only if
                    // the pipeline lives, the token is uncancelled and the id is the newest.
                    if (!pipeline || token.isCancelled() || pipeline->activeSearchID_ != id) {
                        return;
                    }
                    pipeline->searchToken_.cancel(); // finished: cancelling only lets go of it
                    // Cleared before the completion runs, so the completion sees an idle pipeline
                    // and can schedule a new search that nothing here resets afterwards.
                    pipeline->activeSearchID_.reset();
                    completion(std::move(results), query);
                });
        }));
    // Registered last because it needs the timer handle that postAfter returns.
    token.onCancel([timer] { timer.cancel(); });
}

void LauncherFileSearchPipeline::cancel() {
    searchToken_.cancel();
    activeSearchID_.reset();
}

} // namespace kestrovane
