#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Search/LauncherRequestID.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"
#include "LauncherFeature/Search/VisibleCommandsSnapshot.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Computes the visible list on the worker pool, one computation at a time: a new
// computation cancels the previous one, and only the newest result is delivered,
// on the main executor. Main thread only.
class LauncherVisibleCommandsPipeline {
public:
    using Builder = std::function<VisibleCommandsResult(const VisibleCommandsSnapshot&, const CancellationToken&)>;
    using Completion = OnceCallable<void(VisibleCommandsResult)>;

    // `builder` defaults to LauncherVisibleCommandsBuilder::build.
    LauncherVisibleCommandsPipeline(MainExecutor& main, WorkerPool& pool, LauncherTelemetryClient telemetry,
                                    Builder builder = {});
    LauncherVisibleCommandsPipeline(const LauncherVisibleCommandsPipeline&) = delete;
    LauncherVisibleCommandsPipeline& operator=(const LauncherVisibleCommandsPipeline&) = delete;

    // Cancels any running computation and starts one for `snapshot`; `completion`
    // runs later on the main executor, at most once, and never when superseded.
    void compute(VisibleCommandsSnapshot snapshot, Completion completion);

    // Cancels the running computation, if any, and forgets it.
    void cancel();

    // Prepares the catalogue for typed queries on the worker pool, so the first one
    // does not wait for it.
    void prepare(SharedCommandCatalog catalog);

    [[nodiscard]] bool isComputing() const { return activeComputationID_.has_value(); }

private:
    MainExecutor& main_;
    WorkerPool& pool_;
    LauncherTelemetryClient telemetry_;
    Builder builder_;
    ScopedCancellation computation_; // the running computation
    std::optional<LauncherRequestID> activeComputationID_;
    WeakReferenceFactory<LauncherVisibleCommandsPipeline> weakFactory_{*this};
};

// The telemetry metadata of one computation: "queryLength=5 scoped=true".
[[nodiscard]] std::string visibleRefreshMetadata(const VisibleCommandsSnapshot& snapshot);

} // namespace kestrovane
