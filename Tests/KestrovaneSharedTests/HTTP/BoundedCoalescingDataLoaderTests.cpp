/*
 * Checks a loader that lets callers asking for the same key share one load, while bounding running
 * loads, waiting loads and subscribers. Nothing runs by itself: a request queues work on a manual
 * pool, runAll starts it, and finishLoad supplies a result and runs what follows. This lets a test
 * stop while a load is pending, active or abandoned. Outcomes are recorded by caller name, and a
 * refusal can arrive inside the request itself, before the pool runs.
 */
#include "KestrovaneShared/HTTP/BoundedCoalescingDataLoader.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

using Loader = BoundedCoalescingDataLoader<std::string>;
using Data = Loader::Data;

const BoundedDataLoadOutcome notAdmitted = BoundedDataLoadNotAdmitted{};

// Builds the expected outcome of a load that ran. Without text it is still a completed load, only
// one that found no data, which differs from not being admitted.
BoundedDataLoadOutcome completed(std::optional<std::string> text) {
    if (!text) {
        return BoundedDataLoadCompleted{};
    }
    return BoundedDataLoadCompleted{Data(text->begin(), text->end())};
}

// Loads that stay open until the test finishes them, and the outcomes callers got.
struct BoundedCoalescingDataLoaderTests : ::testing::Test {
    // Keeps what the loader handed to one load: the token shows whether it was abandoned, and the
    // callback lets the test end it at a chosen moment.
    struct RunningLoad {
        std::string key;
        CancellationToken token;
        Loader::LoadCompletion finish;
    };

    ManualWorkerPool pool;
    std::vector<RunningLoad> loads;
    // An empty optional means the caller has asked but has no answer yet.
    std::map<std::string, std::optional<BoundedDataLoadOutcome>> outcomes;

    Loader::Load load() {
        return [this](const std::string& key, const CancellationToken& token, Loader::LoadCompletion finish) {
            loads.push_back({key, token, std::move(finish)});
        };
    }

    // Asks for `key` as the caller named `caller`.
    void request(Loader& loader, const std::string& key, const std::string& caller,
                 CancellationToken token = CancellationToken()) {
        // Set before the call, because data() may answer at once; clearing it afterwards would
        // erase a refusal.
        outcomes[caller] = std::nullopt;
        loader.data(key, token, load(), [this, caller](BoundedDataLoadOutcome outcome) {
            // The assertion also returns early, so a second answer cannot overwrite the first.
            ASSERT_FALSE(outcomes[caller].has_value()) << caller << " answered twice";
            outcomes[caller] = std::move(outcome);
        });
    }

    void finishLoad(std::size_t index, std::optional<std::string> text) {
        // Moved out of the vector first, since finishing can start another load, and the push_back
        // in load() may then reallocate the elements.
        auto finish = std::move(loads.at(index).finish);
        finish(text ? std::optional<Data>(Data(text->begin(), text->end())) : std::nullopt);
        // Delivers the result and lets a load waiting for the freed slot start, so callers can
        // check both straight away.
        pool.runAll();
    }
};

} // namespace

TEST_F(BoundedCoalescingDataLoaderTests, CallersOfOneKeyShareOneLoadAndALaterCallerLoadsAgain) {
    // The limits are, in order, loads running at once, loads waiting in line, subscribers per load
    // and subscribers overall.
    Loader loader(pool, 6, 24, 32, 128);
    for (const auto* caller : {"first", "second", "third"}) {
        request(loader, "icon", caller);
    }
    pool.runAll();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loader.retainedSubscriberCount(), 3u);

    finishLoad(0, "png");
    for (const auto* caller : {"first", "second", "third"}) {
        EXPECT_EQ(outcomes[caller], completed("png")) << caller;
    }
    EXPECT_EQ(loader.entryCount(), 0u);
    EXPECT_EQ(loader.retainedSubscriberCount(), 0u);

    request(loader, "icon", "fourth");
    pool.runAll();
    ASSERT_EQ(loads.size(), 2u) << "finished data is not kept";
    finishLoad(1, std::nullopt);
    EXPECT_EQ(outcomes["fourth"], completed(std::nullopt));
}

TEST_F(BoundedCoalescingDataLoaderTests, OneSlotWithoutLineRefusesWhileActiveAndEvictsWhilePending) {
    Loader loader(pool, 1, 0, 32, 128);
    request(loader, "A", "a");
    pool.runAll();
    ASSERT_EQ(loads.size(), 1u);
    // B is refused without the pool running: the only slot is active and there is no line.
    request(loader, "B", "b");
    EXPECT_EQ(outcomes["b"], notAdmitted) << "an active load is never evicted";
    finishLoad(0, "a-data");
    EXPECT_EQ(outcomes["a"], completed("a-data"));

    request(loader, "A", "a-again");
    request(loader, "B", "b-again"); // A's task has not been admitted yet
    EXPECT_EQ(outcomes["a-again"], notAdmitted);
    pool.runAll();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].key, "B");
    finishLoad(1, "b-data");
    EXPECT_EQ(outcomes["b-again"], completed("b-data"));
}

TEST_F(BoundedCoalescingDataLoaderTests, RetainedEntriesEvictTheOldestPendingAndRefuseWhenAllAreActive) {
    Loader loader(pool, 1, 1, 32, 128); // two entries at most
    request(loader, "A", "a");
    pool.runAll(); // A active
    request(loader, "B", "b");
    pool.runAll();             // B waits in the limiter's line
    request(loader, "C", "c"); // evicts B, the oldest pending entry
    EXPECT_EQ(outcomes["b"], notAdmitted);
    // Even after the pool runs, C's load does not start, because A still holds the only slot.
    pool.runAll();
    EXPECT_EQ(loads.size(), 1u) << "C waits for the slot";

    // Ending A frees the slot, and the runAll inside finishLoad starts C.
    finishLoad(0, "a-data");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].key, "C");
    request(loader, "D", "d");
    pool.runAll(); // D pending behind C
    // C is active and cannot be evicted, so the pending D makes room and E stays unanswered in its
    // place.
    request(loader, "E", "e");
    EXPECT_EQ(outcomes["d"], notAdmitted);
    EXPECT_FALSE(outcomes["e"].has_value());
    finishLoad(1, "c-data");
    EXPECT_EQ(outcomes["c"], completed("c-data"));
    ASSERT_EQ(loads.size(), 3u);
    finishLoad(2, "e-data");
    EXPECT_EQ(outcomes["e"], completed("e-data"));

    // With one entry allowed and that one active, nothing can be evicted, so the newcomer itself
    // is refused.
    Loader busy(pool, 1, 0, 32, 128);
    loads.clear();
    request(busy, "X", "x");
    pool.runAll();
    request(busy, "Y", "y");
    EXPECT_EQ(outcomes["y"], notAdmitted);
}

TEST_F(BoundedCoalescingDataLoaderTests, SubscribersBeyondTheirLimitsAreRefusedWhileTheOthersGetTheData) {
    // Two per load, three overall. The refused a3 does not count towards the total: a1, a2 and b1
    // make three, and c1 would be the fourth.
    Loader loader(pool, 6, 24, 2, 3);
    request(loader, "A", "a1");
    request(loader, "A", "a2");
    request(loader, "A", "a3"); // third on one load
    request(loader, "B", "b1");
    request(loader, "C", "c1"); // fourth overall
    EXPECT_EQ(outcomes["a3"], notAdmitted);
    EXPECT_EQ(outcomes["c1"], notAdmitted);
    pool.runAll();
    ASSERT_EQ(loads.size(), 2u);
    finishLoad(0, "a");
    finishLoad(1, "b");
    EXPECT_EQ(outcomes["a1"], completed("a"));
    EXPECT_EQ(outcomes["a2"], completed("a"));
    EXPECT_EQ(outcomes["b1"], completed("b"));
}

TEST_F(BoundedCoalescingDataLoaderTests, LimitsAreClampedAndAZeroPerLoadLimitRefusesEverything) {
    // Zero slots are raised to one and a line of -3 to none, so this loader behaves like one made
    // with 1 and 0.
    Loader clamped(pool, 0, -3, 32, 128); // one slot, no line
    request(clamped, "A", "a");
    request(clamped, "B", "b");
    pool.runAll();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].key, "B") << "A, still pending, was evicted for B";
    EXPECT_EQ(outcomes["a"], notAdmitted);
    finishLoad(0, "b");

    Loader closed(pool, 6, 24, 0, 128);
    request(closed, "A", "refused");
    EXPECT_EQ(outcomes["refused"], notAdmitted);
    // A negative total likewise leaves no room for a single subscriber.
    Loader noTotal(pool, 6, 24, 32, -1);
    request(noTotal, "A", "also-refused");
    EXPECT_EQ(outcomes["also-refused"], notAdmitted);
    pool.runAll();
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(BoundedCoalescingDataLoaderTests, CancellingOneSubscriberLeavesTheOtherAndCancellingTheLastAbandonsTheLoad) {
    Loader loader(pool, 6, 24, 32, 128);
    CancellationToken leaving;
    request(loader, "A", "leaving", leaving);
    request(loader, "A", "staying");
    pool.runAll();
    // The leaving caller is answered during cancel() itself, while the shared load goes on for the
    // other.
    leaving.cancel();
    EXPECT_EQ(outcomes["leaving"], notAdmitted);
    finishLoad(0, "a");
    EXPECT_EQ(outcomes["staying"], completed("a"));

    CancellationToken only;
    request(loader, "B", "only", only);
    pool.runAll();
    ASSERT_EQ(loads.size(), 2u);
    only.cancel();
    EXPECT_EQ(outcomes["only"], notAdmitted);
    EXPECT_TRUE(loads[1].token.isCancelled()) << "nobody waits, so the load is abandoned";
    EXPECT_EQ(loader.entryCount(), 0u);

    // The key is the same, but the abandoned load is no longer joined: a third load starts.
    request(loader, "B", "fresh");
    pool.runAll();
    ASSERT_EQ(loads.size(), 3u);
    finishLoad(1, "stale"); // the abandoned load finishing late reaches nobody
    EXPECT_FALSE(outcomes["fresh"].has_value());
    finishLoad(2, "new");
    EXPECT_EQ(outcomes["fresh"], completed("new"));
}

TEST_F(BoundedCoalescingDataLoaderTests, AnAlreadyCancelledCallerIsRefusedWithoutAnEntry) {
    Loader loader(pool, 6, 24, 32, 128);
    CancellationToken cancelled;
    cancelled.cancel();
    request(loader, "A", "late", cancelled);
    EXPECT_EQ(outcomes["late"], notAdmitted);
    EXPECT_EQ(loader.entryCount(), 0u);
    pool.runAll();
    EXPECT_TRUE(loads.empty());
}

TEST_F(BoundedCoalescingDataLoaderTests, DestroyingTheLoaderAnswersEveryWaitingCaller) {
    {
        // The scope ends with A active and B waiting in line, so the destructor meets both states.
        Loader loader(pool, 1, 1, 32, 128);
        request(loader, "A", "a");
        request(loader, "B", "b");
        pool.runAll();
    }
    EXPECT_EQ(outcomes["a"], notAdmitted);
    EXPECT_EQ(outcomes["b"], notAdmitted);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].token.isCancelled());
    // The load finishes after its loader is gone. A second answer to "a" would trip the assertion
    // in request().
    finishLoad(0, "late");
}
