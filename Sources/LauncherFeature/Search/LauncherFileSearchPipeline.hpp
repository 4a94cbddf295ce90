#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Search/LauncherRequestID.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Finds files for the launcher's query.
struct LauncherFileSearchClient {
    using Completion = OnceCallable<void(std::vector<LauncherCommand>)>;

    // Searches for `query` (trimmed) and hands the file results, in the order to
    // show, to `completion` once, on the main executor. Cancelling `token` ends the
    // search; the completion may then still run with what was found, or not at all.
    std::function<void(const std::string& query, const CancellationToken& token, Completion completion)> search;
};

// One file search, for an already trimmed query.
struct LauncherFileSearchRequest {
    std::string query;

    bool operator==(const LauncherFileSearchRequest&) const = default;
};

// Runs the launcher's file search: at most one at a time, started once the query
// has not changed for the debounce duration, timed, and delivered only while it
// is the newest. Main thread only.
class LauncherFileSearchPipeline {
public:
    using Completion = OnceCallable<void(std::vector<LauncherCommand> results, const std::string& query)>;

    LauncherFileSearchPipeline(
        MainExecutor& main, LauncherFileSearchClient client, LauncherTelemetryClient telemetry,
        std::chrono::nanoseconds debounceDuration = LauncherModuleDefaults::fileSearchDebounceDuration);
    LauncherFileSearchPipeline(const LauncherFileSearchPipeline&) = delete;
    LauncherFileSearchPipeline& operator=(const LauncherFileSearchPipeline&) = delete;

    // Replaces any running search; no request only cancels.
    void schedule(std::optional<LauncherFileSearchRequest> request, Completion completion);
    void cancel();

    [[nodiscard]] bool isActive() const { return activeSearchID_.has_value(); }

private:
    MainExecutor& main_;
    LauncherFileSearchClient client_;
    LauncherTelemetryClient telemetry_;
    std::chrono::nanoseconds debounceDuration_;
    ScopedCancellation searchToken_; // the running wait-and-search
    std::optional<LauncherRequestID> activeSearchID_;
    WeakReferenceFactory<LauncherFileSearchPipeline> weakFactory_{*this};
};

} // namespace kestrovane
