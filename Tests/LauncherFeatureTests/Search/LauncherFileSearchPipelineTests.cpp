/*
 * Drives the file search pipeline with a hand-moved clock and a recording search client, so that
 * debounce, supersession and cancellation can be checked to the millisecond. A request handed to
 * schedule waits 180 ms on the executor and then reaches the fake client, whose stored completion
 * the test runs itself to deliver results. The pipeline tests therefore schedule, advance,
 * complete, and then look at what was delivered and timed. The first test stands apart and checks
 * which raw queries become a request at all.
 */
#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherSearchRequests.hpp"
#include "SearchTestCommands.hpp"
#include "SearchTestFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

class LauncherFileSearchPipelineTests : public ::testing::Test {
protected:
    // Flattens a delivery into one string, so two files for "repo" become "repo:2" and a single
    // comparison checks the query, the result count and the number of deliveries.
    LauncherFileSearchPipeline::Completion collect() {
        return [this](std::vector<LauncherCommand> results, const std::string& query) {
            delivered.push_back(query + ":" + std::to_string(results.size()));
        };
    }

    static std::vector<LauncherCommand> files(std::size_t count) {
        std::vector<LauncherCommand> result;
        for (std::size_t index = 0; index < count; ++index) {
            result.push_back(makeCommand(
                {.id = "file:" + std::to_string(index), .title = "f", .category = CommandCategory::fileSearch}));
        }
        return result;
    }

    FakeClock clock;
    ManualExecutor main{clock};
    std::shared_ptr<FakeFileSearch> search = std::make_shared<FakeFileSearch>();
    std::shared_ptr<RecordedDurations> durations = std::make_shared<RecordedDurations>();
    // Built from the executor, the fake client and the telemetry, so it has to stay declared below
    // them: members are initialised in declaration order.
    LauncherFileSearchPipeline pipeline{main, FakeFileSearch::client(search), recordingTelemetry(clock, durations)};
    std::vector<std::string> delivered;
};

} // namespace

TEST(LauncherSearchFileRequestTests, OnlyEnabledQueriesOfTwoCharactersNamingNoCommandSearch) {
    struct Case {
        std::string query;
        bool isEnabled;
        bool hasExactNonFileMatch;
        std::optional<std::string> searched;
    };
    const std::vector<Case> cases = {
        {"  report  ", true, false, "report"}, {"ab", true, false, "ab"},
        {"a", true, false, std::nullopt},      {" \u00e9 ", true, false, std::nullopt}, // one character
        {"e\u0301x", true, false, "e\u0301x"},                                          // two characters, three scalars
        {"      ", true, false, std::nullopt}, {"report", false, false, std::nullopt},
        {"safari", true, true, std::nullopt},
    };
    for (const auto& item : cases) {
        const auto request = LauncherSearchFileRequest{item.query, item.isEnabled, item.hasExactNonFileMatch};
        const auto fileRequest = request.fileSearchRequest();
        EXPECT_EQ(fileRequest.has_value(), item.searched.has_value()) << item.query;
        // Keeps a mismatch, already reported by the expectation above, from dereferencing an empty
        // optional.
        if (fileRequest && item.searched) {
            EXPECT_EQ(fileRequest->query, *item.searched);
        }
    }
}

TEST_F(LauncherFileSearchPipelineTests, OnlyTheLastOfQuickRequestsReachesTheClientAfterTheDebounce) {
    for (const std::string query : {"re", "rep", "repo"}) {
        pipeline.schedule(LauncherFileSearchRequest{query}, collect());
        main.advance(100ms);
    }
    // Each schedule restarts the wait. The last one came 100 ms ago, so "repo" falls due after a
    // further 80 ms: 79 must not be enough and one more must.
    EXPECT_TRUE(search->calls.empty());
    main.advance(79ms);
    EXPECT_TRUE(search->calls.empty());
    main.advance(1ms);
    ASSERT_EQ(search->calls.size(), 1U);
    EXPECT_EQ(search->calls[0].query, "repo");

    // This time passes only after the client was called, so the 20 ms measured below leave the 180
    // ms wait out.
    clock.advance(20ms);
    search->calls[0].completion(files(2));
    EXPECT_EQ(delivered, std::vector<std::string>{"repo:2"});
    EXPECT_FALSE(pipeline.isActive());
    const auto* timed = durations->find("fileSearch.search");
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->duration.metadata, "queryLength=4");
    EXPECT_EQ(timed->duration.warningThresholdMS, 250.0);
    EXPECT_DOUBLE_EQ(timed->elapsedMS, 20.0);
}

TEST_F(LauncherFileSearchPipelineTests, SupersededSearchIsTimedButNeverDelivered) {
    pipeline.schedule(LauncherFileSearchRequest{"old"}, collect());
    main.advance(180ms);
    ASSERT_EQ(search->calls.size(), 1U);
    pipeline.schedule(LauncherFileSearchRequest{"new"}, collect());
    EXPECT_TRUE(search->calls[0].token.isCancelled()); // the old search process is told to stop
    // The old search answers although it was cancelled. Its result must vanish, yet its duration
    // is still recorded, which is why two timings stand beside one delivery.
    search->calls[0].completion(files(1));
    main.advance(180ms);
    ASSERT_EQ(search->calls.size(), 2U);
    search->calls[1].completion(files(3));
    EXPECT_EQ(delivered, std::vector<std::string>{"new:3"});
    EXPECT_EQ(durations->names(), (std::vector<std::string>{"fileSearch.search", "fileSearch.search"}));
}

TEST_F(LauncherFileSearchPipelineTests, CancelOrNoRequestStopsEverything) {
    pipeline.schedule(LauncherFileSearchRequest{"waiting"}, collect());
    pipeline.schedule(std::nullopt, collect());
    main.advance(1s);
    EXPECT_TRUE(search->calls.empty());
    EXPECT_TRUE(durations->entries.empty()); // nothing is timed for a search cancelled in its wait

    pipeline.schedule(LauncherFileSearchRequest{"running"}, collect());
    main.advance(180ms);
    pipeline.cancel();
    EXPECT_FALSE(pipeline.isActive());
    // An answer that comes in after the cancel must not be delivered.
    search->calls.at(0).completion(files(1));
    EXPECT_TRUE(delivered.empty());
}
