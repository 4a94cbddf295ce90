/*
 * Runs the visible-list build on the worker pool and hands its result back to the main executor.
 * compute() gives each run a fresh ID and token; the background work reads only values it
 * captured, and the delivery callback compares its ID with the active one before it completes.
 * Because cancel() clears that ID, a result already on its way is dropped too.
 */
#include "LauncherFeature/Search/LauncherVisibleCommandsPipeline.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"

#include <fmt/format.h>

#include <memory>

namespace kestrovane {

LauncherVisibleCommandsPipeline::LauncherVisibleCommandsPipeline(MainExecutor& main, WorkerPool& pool,
                                                                 LauncherTelemetryClient telemetry, Builder builder)
    : main_(main), pool_(pool), telemetry_(std::move(telemetry)), builder_(std::move(builder)) {
    // An empty std::function would throw when called, so the default is filled in here, before any
    // compute().
    if (!builder_) {
        builder_ = [](const VisibleCommandsSnapshot& snapshot, const CancellationToken& token) {
            return LauncherVisibleCommandsBuilder::build(snapshot, &token);
        };
    }
}

void LauncherVisibleCommandsPipeline::compute(VisibleCommandsSnapshot snapshot, Completion completion) {
    cancel();
    const auto id = LauncherRequestID::make();
    activeComputationID_ = id;
    CancellationToken token;
    computation_.reset(token);

    // std::function may copy its callable; sharing the snapshot keeps such copies from duplicating
    // its vectors.
    auto shared = std::make_shared<const VisibleCommandsSnapshot>(std::move(snapshot));
    std::function<VisibleCommandsResult(const CancellationToken&)> work =
        [shared, builder = builder_, telemetry = telemetry_](const CancellationToken& token) {
            // Built before the timer starts, so counting graphemes is not part of the measured
            // time.
            auto metadata = visibleRefreshMetadata(*shared);
            const auto startedAt = telemetry.startTimer();
            auto result = builder(*shared, token);
            telemetry.recordDuration({"commands.visible.refresh.async", startedAt, std::move(metadata), 40.0, false});
            return result;
        };
    OnceCallable<void(VisibleCommandsResult)> deliver =
        weakFactory_.bindOnce([id, completion = std::move(completion)](LauncherVisibleCommandsPipeline& self,
                                                                       VisibleCommandsResult result) mutable {
            if (self.activeComputationID_ != id) {
                return;
            }
            // Cleared before the completion runs, so a completion that calls compute() keeps the
            // new computation's ID.
            self.activeComputationID_.reset();
            self.computation_.cancel();
            completion(std::move(result));
        });
    runInBackground<VisibleCommandsResult>(pool_, main_, token, std::move(work), std::move(deliver));
}

void LauncherVisibleCommandsPipeline::cancel() {
    computation_.cancel();
    activeComputationID_.reset();
}

// The task takes no token, so cancel() does not stop it.
void LauncherVisibleCommandsPipeline::prepare(SharedCommandCatalog catalog) {
    pool_.submit([catalog = std::move(catalog)] { catalog->prepareForQueries(); });
}

std::string visibleRefreshMetadata(const VisibleCommandsSnapshot& snapshot) {
    return fmt::format("queryLength={} scoped={}", text::graphemeCount(snapshot.query),
                       snapshot.scopedCommands.has_value() ? "true" : "false");
}

} // namespace kestrovane
