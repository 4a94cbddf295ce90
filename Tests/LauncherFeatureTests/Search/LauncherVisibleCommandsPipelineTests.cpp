/*
 * Checks how visible-commands computations run on a worker pool and come back through a main
 * executor. Both executors are driven by hand: running the pool finishes the computation, and
 * running the main executor delivers its result. Between those two steps a test can start a newer
 * computation, cancel, or destroy the pipeline. A stub stands in for the real builder, and
 * recorded durations show what was timed.
 */
#include "LauncherFeature/Search/LauncherVisibleCommandsPipeline.hpp"
#include "SearchTestCommands.hpp"
#include "SearchTestFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

class LauncherVisibleCommandsPipelineTests : public ::testing::Test {
protected:
    // The builder answers with one command named after the snapshot's query.
    std::unique_ptr<LauncherVisibleCommandsPipeline> makePipeline() {
        // The stub captures the fixture, so a pipeline must not outlive its test; the tests hold
        // it in a local variable.
        return std::make_unique<LauncherVisibleCommandsPipeline>(
            main, pool, recordingTelemetry(clock, durations),
            [this](const VisibleCommandsSnapshot& snapshot, const CancellationToken&) {
                clock.advance(3ms); // the computation's own time
                VisibleCommandsResult result;
                // The query doubles as the id, which lets a delivered result be traced to the call
                // that produced it.
                result.visibleCommands = {makeCommand({.id = snapshot.query, .title = snapshot.query})};
                return result;
            });
    }

    LauncherVisibleCommandsPipeline::Completion collect() {
        // Taking the front element relies on the stub returning exactly one command.
        return [this](VisibleCommandsResult result) { delivered.push_back(result.visibleCommands.front().id()); };
    }

    static VisibleCommandsSnapshot snapshot(std::string query) {
        VisibleCommandsSnapshot result;
        result.query = std::move(query);
        return result;
    }

    // The clock must be declared before the main executor, which is constructed from it.
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    // Shared ownership, because the telemetry client keeps its own copy of this pointer in its
    // recording callback.
    std::shared_ptr<RecordedDurations> durations = std::make_shared<RecordedDurations>();
    std::vector<std::string> delivered;
};

} // namespace

TEST_F(LauncherVisibleCommandsPipelineTests, DeliversOnlyTheNewestComputation) {
    auto pipeline = makePipeline();
    pipeline->compute(snapshot("first"), collect());
    pool.runAll(); // the first finishes; its delivery waits on the main thread
    // The first result is already computed and waiting for delivery, so the pipeline has to
    // discard it at that late stage too.
    pipeline->compute(snapshot("second"), collect());
    pool.runAll();
    main.runUntilIdle();
    EXPECT_EQ(delivered, std::vector<std::string>{"second"});
    EXPECT_FALSE(pipeline->isComputing());
    // Both finished computations were timed off the main thread.
    EXPECT_EQ(durations->names(),
              (std::vector<std::string>{"commands.visible.refresh.async", "commands.visible.refresh.async"}));
}

TEST_F(LauncherVisibleCommandsPipelineTests, CancelledOrReleasedPipelineDeliversNothing) {
    auto pipeline = makePipeline();
    pipeline->compute(snapshot("cancelled"), collect());
    pool.runAll();
    // Cancelling comes after the pool has finished and before the main executor runs, so there is
    // a ready result to hold back.
    pipeline->cancel();
    main.runUntilIdle();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(durations->entries.size(), 1U); // it ran, so it was timed

    pipeline->compute(snapshot("released"), collect());
    pool.runAll();
    // Destroys the pipeline while a delivery is still queued; running the main executor afterwards
    // must not reach the completion.
    pipeline.reset();
    main.runUntilIdle();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(LauncherVisibleCommandsPipelineTests, TimesEachComputationWithItsQueryLengthAndScope) {
    auto pipeline = makePipeline();
    // Five characters but six bytes in UTF-8, so the expected length of 5 shows that characters
    // are counted.
    auto scoped = snapshot("r\u00e9sum");
    // A scope that is present but empty still counts as scoped.
    scoped.scopedCommands = std::vector<LauncherCommand>{};
    pipeline->compute(std::move(scoped), collect());
    pool.runAll();
    main.runUntilIdle();
    pipeline->compute(snapshot("mail"), collect());
    pool.runAll();
    main.runUntilIdle();

    ASSERT_EQ(durations->entries.size(), 2U);
    const auto& first = durations->entries[0];
    EXPECT_EQ(first.duration.metadata, "queryLength=5 scoped=true");
    EXPECT_EQ(first.duration.warningThresholdMS, 40.0);
    EXPECT_FALSE(first.duration.didFail);
    EXPECT_DOUBLE_EQ(first.elapsedMS, 3.0);
    EXPECT_EQ(durations->entries[1].duration.metadata, "queryLength=4 scoped=false");
    EXPECT_EQ(delivered, (std::vector<std::string>{"r\u00e9sum", "mail"}));
}
