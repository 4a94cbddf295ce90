/*
 * Tests which weather lookups a WeatherSession starts, cancels, reuses and forgets as the active
 * query changes. The fixture's fetch function answers nothing by itself: it stores each request
 * with its token and completion, and a test later picks one by index and finishes it, in whatever
 * order it wants. Events reported by the session are collected for comparison. The fake clock
 * decides when a stored answer has grown too old.
 */
#include "WeatherFeature/WeatherSession.hpp"

#include "Support/ManualExecutor.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

WeatherQuery query(const std::string& text) {
    // The text has to parse as a weather query, since the optional is dereferenced without a
    // check.
    return *WeatherQueryParser::query(text);
}

WeatherLookupState loaded(const std::string& place) {
    return WeatherSnapshot{.locationName = place,
                           .condition = "Clear",
                           .temperature = "21°",
                           .isDay = true,
                           .state = WeatherSnapshotAvailable{}};
}

const WeatherLookupState cancelled = WeatherLookupFailed{"Weather lookup cancelled"};

struct StartedLookup {
    WeatherQuery query;
    CancellationToken token;
    WeatherLookupClient::FetchCompletion completion;
};

class WeatherSessionTest : public ::testing::Test {
protected:
    // Delivers a started lookup's answer the way the client does: on the main executor.
    void finish(std::size_t index, WeatherLookupState state) {
        // The completion is moved out of the list, so each started lookup can be finished only
        // once. The entry stays in place, and later indexes keep their meaning.
        main.post([completion = std::move(started.at(index).completion), state = std::move(state)]() mutable {
            completion(std::move(state));
        });
        main.runUntilIdle();
    }

    FakeClock clock;
    ManualExecutor main{clock};
    std::vector<StartedLookup> started;
    std::vector<WeatherSessionEvent> events;
    // Declared after the clock, started and events, which it uses by reference or through this.
    // The 48 is the number of states it may keep, which the trimming test relies on.
    std::unique_ptr<WeatherSession> session = [this] {
        auto made = std::make_unique<WeatherSession>(
            48,
            [this](const WeatherQuery& query, CancellationToken token, WeatherLookupClient::FetchCompletion done) {
                started.push_back({query, std::move(token), std::move(done)});
            },
            clock);
        made->setOnEvent([this](const WeatherSessionEvent& event) { events.push_back(event); });
        return made;
    }();
    const WeatherQuery a = query("weather Oslo");
    const WeatherQuery b = query("weather Lima");
};

TEST_F(WeatherSessionTest, RepeatedActivationStartsOneLookupAndReportsItOnce) {
    for (int refresh = 0; refresh < 5; ++refresh) {
        // The first call starts the lookup; the others find it pending and must not start another.
        session->setActiveQuery(a);
    }
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(session->state(a), WeatherLookupState(WeatherLookupLoading{}));
    EXPECT_EQ(session->pendingRequestIDs(), std::set<std::string>{a.id});

    finish(0, loaded("Oslo"));
    session->setActiveQuery(a);
    EXPECT_EQ(started.size(), 1U);
    EXPECT_EQ(session->state(a), loaded("Oslo"));
    EXPECT_TRUE(session->pendingRequestIDs().empty());
    // One event in all: neither the loading state nor activating the query again after the answer
    // is reported.
    EXPECT_EQ(events, (std::vector<WeatherSessionEvent>{WeatherActiveLookupChanged{a.id, loaded("Oslo")}}));
}

TEST_F(WeatherSessionTest, LeavingAQueryCancelsItsLookupAndIgnoresItsCompletion) {
    session->setActiveQuery(a);
    session->setActiveQuery(b);
    EXPECT_TRUE(started[0].token.isCancelled());
    EXPECT_EQ(session->pendingRequestIDs(), std::set<std::string>{b.id});

    finish(0, cancelled);
    // The query is no longer active and has no lookup pending, so its cancelled answer is only
    // reported as stale. Its state is left at loading and does not turn into a failure.
    EXPECT_EQ(events, std::vector<WeatherSessionEvent>{WeatherStaleCompletionIgnored{a.id}});
    EXPECT_EQ(session->state(a), WeatherLookupState(WeatherLookupLoading{}));

    // The state still says loading, but nothing is running for it. Going by the state alone would
    // leave the card loading forever, so a new lookup has to start.
    session->setActiveQuery(a);
    ASSERT_EQ(started.size(), 3U);
    EXPECT_EQ(started[2].query, a);
}

TEST_F(WeatherSessionTest, ReturningToAQueryDropsItsCancelledLookupAndKeepsTheNewOne) {
    session->setActiveQuery(a);
    session->setActiveQuery(b);
    session->setActiveQuery(a);
    ASSERT_EQ(started.size(), 3U);

    // This completion belongs to the first lookup of a query that is active again with a newer
    // one. Matching by id would take the cancelled answer for the current one, so the two lookups
    // have to be told apart. It goes without even a stale event.
    finish(0, cancelled);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(session->state(a), WeatherLookupState(WeatherLookupLoading{}));
    EXPECT_EQ(session->pendingRequestIDs(), std::set<std::string>{a.id});

    finish(2, loaded("Oslo"));
    EXPECT_EQ(session->state(a), loaded("Oslo"));
    EXPECT_EQ(events, (std::vector<WeatherSessionEvent>{WeatherActiveLookupChanged{a.id, loaded("Oslo")}}));
}

TEST_F(WeatherSessionTest, CancelAllDropsTheActiveLookupsCancelledAnswer) {
    session->setActiveQuery(a);
    session->cancelAll();
    EXPECT_TRUE(started[0].token.isCancelled());
    EXPECT_TRUE(session->pendingRequestIDs().empty());

    finish(0, cancelled);
    EXPECT_TRUE(events.empty());
    // Cancelling everything keeps both the active query and its loading state, so activating the
    // same query again has to start a lookup.
    EXPECT_EQ(session->state(a), WeatherLookupState(WeatherLookupLoading{}));
    EXPECT_EQ(session->activeRequest(), a);

    session->setActiveQuery(a);
    EXPECT_EQ(started.size(), 2U);
}

TEST_F(WeatherSessionTest, NoQueryCancelsEveryLookupAndKeepsTheStates) {
    session->setActiveQuery(a);
    finish(0, loaded("Oslo"));
    session->setActiveQuery(b);
    session->setActiveQuery(std::nullopt);
    EXPECT_TRUE(started[1].token.isCancelled());
    EXPECT_TRUE(session->pendingRequestIDs().empty());
    EXPECT_EQ(session->activeRequest(), std::nullopt);
    // The loaded state of the first query and the loading state of the second both remain; only
    // the work is cancelled.
    EXPECT_EQ(session->states().size(), 2U);
    EXPECT_EQ(session->state(std::nullopt), std::nullopt);
    EXPECT_EQ(session->state(query("weather Quito")), std::nullopt);
}

struct AgeCase {
    const char* name;
    WeatherLookupState answer;
    std::chrono::seconds reusedUntil;
};

TEST_F(WeatherSessionTest, OldAnswersAreLookedUpAgainWhileTheOldCardStays) {
    // Failures have their own, separate lifetime. Each is tested one second before its end and
    // exactly at it.
    const std::vector<AgeCase> cases = {
        {"loaded", loaded("Oslo"), std::chrono::seconds(WeatherSession::loadedLifetime)},
        {"failed", WeatherLookupFailed{"Weather unavailable"}, WeatherSession::failedRetryDelay},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Makes index 0 and 1 mean this case's first and second lookup. The place is named after
        // the case, so no state carries over from the one before.
        started.clear();
        const auto place = query(std::string("weather ") + testCase.name);
        session->setActiveQuery(place);
        finish(0, testCase.answer);

        clock.advance(testCase.reusedUntil - 1s);
        session->setActiveQuery(place);
        EXPECT_EQ(started.size(), 1U);

        clock.advance(1s);
        session->setActiveQuery(place);
        // A second activation while the refresh is running must not start a third lookup, although
        // the stored answer is still the old one.
        session->setActiveQuery(place);
        ASSERT_EQ(started.size(), 2U);
        // The old answer stays visible during the refresh, even when it is a failure, and is
        // replaced only when the new one arrives.
        EXPECT_EQ(session->state(place), testCase.answer);

        finish(1, loaded("fresh"));
        EXPECT_EQ(session->state(place), loaded("fresh"));
    }
}

TEST_F(WeatherSessionTest, TrimsOnlyUnprotectedEntriesAboveTheLimit) {
    for (int index = 0; index < 48; ++index) {
        const auto place = query("weather place " + std::to_string(index));
        session->setActiveQuery(place);
        finish(started.size() - 1, loaded(place.displayLocation));
    }
    // Exactly at the limit nothing is removed.
    EXPECT_EQ(session->states().size(), 48U);

    // The active query, first in the table's order and with its lookup running, is protected.
    const auto active = query("weather aaa");
    session->setActiveQuery(active);
    // One above the limit while the lookup runs; the table is back to 48 once it has finished.
    ASSERT_EQ(session->states().size(), 49U);
    finish(started.size() - 1, loaded("aaa"));
    const auto states = session->states();
    EXPECT_EQ(states.size(), 48U);
    EXPECT_TRUE(states.contains(active.id));
    // "weather:aaa" sorts before every "weather:place-" id, so removing simply from the front
    // would drop the active query. The first entry after it goes instead.
    EXPECT_FALSE(states.contains("weather:place-0"));
}

TEST_F(WeatherSessionTest, ACompletionAfterTheSessionIsGoneIsDropped) {
    session->setActiveQuery(a);
    session.reset();
    // The completion outlives the session in the started list, so it has to notice by itself that
    // the session is gone and do nothing.
    finish(0, loaded("Oslo"));
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace kestrovane
