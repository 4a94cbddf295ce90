#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/Text.hpp"

#include <fmt/format.h>

namespace kestrovane {

LauncherFileSearchPipeline::LauncherFileSearchPipeline(MainExecutor& main, LauncherFileSearchClient client,
                                                       LauncherTelemetryClient telemetry,
                                                       std::chrono::nanoseconds debounceDuration)
    : main_(main), client_(std::move(client)), telemetry_(std::move(telemetry)), debounceDuration_(debounceDuration) {}

LauncherFileSearchPipeline::~LauncherFileSearchPipeline() {
    cancel();
}

void LauncherFileSearchPipeline::schedule(std::optional<LauncherFileSearchRequest> request, Completion completion) {
    cancel();
    if (!request) {
        return;
    }
    const auto id = LauncherRequestID::make();
    activeSearchID_ = id;
    CancellationToken token;
    searchToken_ = token;

    // One token covers the wait and the search: cancelling it drops the timer or
    // ends the search process, whichever is running.
    auto timer = main_.postAfter(debounceDuration_, [this, token, id, query = std::move(request->query),
                                                     completion = std::move(completion)]() mutable {
        if (token.isCancelled()) {
            return;
        }
        const auto startedAt = telemetry_.startTimer();
        client_.search(query, token,
                       [this, token, id, query, startedAt, telemetry = telemetry_,
                        completion = std::move(completion)](std::vector<LauncherCommand> results) {
                           // Timed even when superseded, so slow searches show up in the log.
                           telemetry.recordDuration({"fileSearch.search", startedAt,
                                                     fmt::format("queryLength={}", text::graphemeCount(query)), 250.0,
                                                     false});
                           if (token.isCancelled() || activeSearchID_ != id) {
                               return;
                           }
                           searchToken_.reset(); // finished: nothing left to cancel
                           activeSearchID_.reset();
                           completion(std::move(results), query);
                       });
    });
    token.onCancel([timer] { timer.cancel(); });
}

void LauncherFileSearchPipeline::cancel() {
    if (searchToken_) {
        searchToken_->cancel();
        searchToken_.reset();
    }
    activeSearchID_.reset();
}

} // namespace kestrovane
