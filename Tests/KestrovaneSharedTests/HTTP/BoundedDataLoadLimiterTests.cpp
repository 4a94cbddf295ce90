/*
 * Checks the gate that limits how many loads run at once and how many wait. Each acquire is
 * answered through a callback with true for a slot or false for a refusal, either at once or later
 * when a slot frees, a newer waiter pushes it out or its token is cancelled. Every admitted load
 * must be paired with a release, which passes the slot to the next waiter or lowers the active
 * count.
 */
#include "KestrovaneShared/HTTP/BoundedDataLoadLimiter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// Records the answer each named acquire() received, in arrival order.
struct Answers {
    std::vector<std::pair<std::string, bool>> received;

    BoundedDataLoadLimiter::Admission named(std::string name) {
        return [this, name = std::move(name)](bool admitted) { received.emplace_back(name, admitted); };
    }
};

} // namespace

TEST(BoundedDataLoadLimiterTests, FullLineTurnsAwayTheOldestWaiterAndReleaseAdmitsTheNextInOrder) {
    // One slot and two places in line: A runs, B and C wait, and D pushes out B, leaving C and D.
    auto limiter = BoundedDataLoadLimiter::create(1, 2);
    Answers answers;
    for (const auto* name : {"A", "B", "C", "D"}) {
        limiter->acquire(CancellationToken(), answers.named(name));
    }
    EXPECT_EQ(answers.received, (std::vector<std::pair<std::string, bool>>{{"A", true}, {"B", false}}));
    EXPECT_EQ(limiter->waiterCount(), 2u);

    limiter->release();
    EXPECT_EQ(answers.received.back(), (std::pair<std::string, bool>{"C", true}));
    EXPECT_EQ(limiter->activeLoadCount(), 1) << "a slot handed to a waiter is not counted twice";

    limiter->release();
    EXPECT_EQ(answers.received.back(), (std::pair<std::string, bool>{"D", true}));
    limiter->release();
    EXPECT_EQ(limiter->activeLoadCount(), 0) << "without waiters release lowers the count";
    EXPECT_EQ(answers.received.size(), 4u);
}

TEST(BoundedDataLoadLimiterTests, WithoutALineABusyLimiterRefusesAtOnce) {
    auto limiter = BoundedDataLoadLimiter::create(2, 0);
    Answers answers;
    for (const auto* name : {"A", "B", "C"}) {
        limiter->acquire(CancellationToken(), answers.named(name));
    }
    // Two slots and no line: C can neither run nor wait, and the running loads are left alone.
    EXPECT_EQ(answers.received, (std::vector<std::pair<std::string, bool>>{{"A", true}, {"B", true}, {"C", false}}));
    EXPECT_EQ(limiter->activeLoadCount(), 2);
}

TEST(BoundedDataLoadLimiterTests, CancellationRefusesBeforeAndWhileWaitingAndFreesThePlaceInLine) {
    auto limiter = BoundedDataLoadLimiter::create(1, 1);
    Answers answers;
    limiter->acquire(CancellationToken(), answers.named("holder"));

    CancellationToken cancelledEarly;
    cancelledEarly.cancel();
    // The token is checked before queueing, so this caller never takes up the single place in
    // line.
    limiter->acquire(cancelledEarly, answers.named("early"));
    EXPECT_EQ(answers.received.back(), (std::pair<std::string, bool>{"early", false}));
    EXPECT_EQ(limiter->waiterCount(), 0u);

    CancellationToken waiting;
    limiter->acquire(waiting, answers.named("waiting"));
    EXPECT_EQ(limiter->waiterCount(), 1u);
    waiting.cancel();
    EXPECT_EQ(answers.received.back(), (std::pair<std::string, bool>{"waiting", false}));
    EXPECT_EQ(limiter->waiterCount(), 0u);

    // The cancelled waiter must not receive the slot, so the release brings the active count down
    // to zero.
    limiter->release();
    EXPECT_EQ(limiter->activeLoadCount(), 0);
    EXPECT_EQ(answers.received.size(), 3u) << "each caller is answered exactly once";
}
