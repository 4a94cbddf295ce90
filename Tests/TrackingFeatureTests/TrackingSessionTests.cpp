/*
 * Drives a TrackingSession through activation, saving, refreshing and cancelling, and checks which
 * lookups run, what state each id has and which events are sent. Lookups stay in the fake clients
 * until a test completes them, so late or overlapping answers can be staged in a chosen order.
 * Time is manual too: advancing the clock ages results, while advancing the executor releases
 * delayed work. An answer for the active query is reported at once, whereas answers for saved
 * packages are gathered into one delayed event.
 */
#include "TrackingFeature/TrackingSession.hpp"

#include "Support/ManualExecutor.hpp"
#include "TrackingFeatureTests/TrackingTestSupport.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using tracking_test::result;

// Pads the serial to nine digits, so 1 becomes RR000000001AR. The result is dereferenced directly,
// which relies on the text being a recognised number.
TrackingQuery query(int serial) {
    return *TrackingNumberParser::request(fmt::format("RR{:09d}AR", serial));
}

class TrackingSessionTest : public ::testing::Test {
protected:
    TrackingSessionTest() {
        // Events are recorded in order of arrival, so a test can check both that one came and that
        // no other did.
        session.setOnEvent([this](TrackingSessionEvent event) { events.push_back(event); });
    }

    // at() throws for an id the session has no state for, so asking for an unknown query ends the
    // test.
    [[nodiscard]] TrackingLookupState state(const TrackingQuery& query) const { return session.states().at(query.id); }
    // Counts lookups not yet completed by the test. A cancelled one is still counted until it is
    // completed.
    [[nodiscard]] std::size_t fetchCount() const { return clients.fetches().size(); }
    // Puts the package straight into the fake store and then reloads, which starts its lookup. The
    // assertion also demands that the reload noticed a change.
    void save(const TrackingQuery& query) {
        clients.savePackage("saved-" + query.trackingNumber, query.trackingNumber);
        ASSERT_TRUE(session.reloadSavedPackages(true));
    }

    // The session is built from the clock, executor and clients above it and must stay below them,
    // so that it is also destroyed first.
    FakeClock clock;
    ManualExecutor main{clock};
    tracking_test::FakeTrackingClients clients;
    TrackingSession session{{.clients = clients.clients(), .main = main, .clock = clock}};
    std::vector<TrackingSessionEvent> events;
    const TrackingQuery a = query(1);
    const TrackingQuery b = query(2);
};

TEST_F(TrackingSessionTest, RepeatedActivationStartsOneLookupAndReportsItOnce) {
    session.setActiveQuery(a, true);
    // The second activation finds a lookup already running for the same id and must not start
    // another.
    session.setActiveQuery(a, true);
    ASSERT_EQ(fetchCount(), 1u);
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupLoading{}));

    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    // The answer is fresh, so activating again neither starts a lookup nor sends a second event.
    session.setActiveQuery(a, true);

    EXPECT_EQ(events, std::vector{TrackingSessionEvent::activeLookupChanged});
    EXPECT_EQ(fetchCount(), 0u);
    EXPECT_TRUE(std::holds_alternative<TrackingLookupResult>(state(a)));
}

TEST_F(TrackingSessionTest, LeavingAnUnsavedQueryCancelsItsLookupAndDropsItsLateAnswer) {
    session.setActiveQuery(a, true);
    // The token is copied because the held lookup is erased when completed, and the copy still
    // shows the cancellation.
    const auto firstToken = clients.fetches().front().token;
    session.setActiveQuery(b, true);
    EXPECT_TRUE(firstToken.isCancelled());
    EXPECT_EQ(session.runningRequestIDs(), std::set<std::string>{b.id});

    // Two lookups for a are now held, the cancelled one and a new one. The fake completes the
    // oldest first, so the next answer belongs to the cancelled one.
    session.setActiveQuery(a, true);
    EXPECT_EQ(session.runningRequestIDs(), std::set<std::string>{a.id});
    // The cancelled lookup answers "failed" late; the new lookup is still wanted.
    clients.complete(a.id, TrackingLookupFailed{"cancelled"});
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupLoading{}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(session.runningRequestIDs(), std::set<std::string>{a.id});

    // This reaches the second lookup, which is the wanted one, and only now is an event sent.
    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    EXPECT_EQ(events, std::vector{TrackingSessionEvent::activeLookupChanged});
}

TEST_F(TrackingSessionTest, ACancelledSavedLookupIsLookedUpAgainAtTheNextRefresh) {
    save(a);
    session.cancelAll();
    clients.complete(a.id, TrackingLookupFailed{"cancelled"});
    // The state still says loading although nothing runs. A refresh that went by the state alone
    // would never look this number up again.
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupLoading{}));

    session.refreshSavedPackages(true);
    EXPECT_EQ(session.runningRequestIDs(), std::set<std::string>{a.id});
}

TEST_F(TrackingSessionTest, LeavingASavedQueryKeepsItsLookupAndReportsItAsSaved) {
    save(a);
    session.setActiveQuery(a, true);
    session.setActiveQuery(b, true);
    // The package is saved, so its lookup is still wanted after another query becomes active.
    EXPECT_TRUE(session.runningRequestIDs().contains(a.id));

    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    EXPECT_TRUE(std::holds_alternative<TrackingLookupResult>(state(a)));
    EXPECT_TRUE(events.empty());
    // The result is stored at once, but the event for saved lookups follows only after 50 ms.
    main.advance(50ms);
    EXPECT_EQ(events, std::vector{TrackingSessionEvent::savedLookupsChanged});
}

TEST_F(TrackingSessionTest, ACompletionForAnIDNeitherActiveNorSavedChangesNothing) {
    save(a);
    // remove returns a failure or nothing, so false means that the package was removed.
    ASSERT_FALSE(session.remove("saved-" + a.trackingNumber));
    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    main.advance(1s);

    // The late answer is dropped, so the entry keeps the loading state it had before the removal.
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupLoading{}));
    EXPECT_TRUE(events.empty());
}

TEST_F(TrackingSessionTest, SavedCompletionsCloseTogetherGiveOneEventAfterTheLast) {
    const std::vector queries{query(1), query(2), query(3)};
    for (const auto& saved : queries) {
        clients.savePackage("saved-" + saved.trackingNumber, saved.trackingNumber);
    }
    session.reloadSavedPackages(true);
    for (const auto& saved : queries) {
        clients.complete(saved.id, result(saved.trackingNumber, clock.wallNow()));
        // The answers arrive at 0, 10 and 20 ms, and this loop ends at 30 ms.
        main.advance(10ms);
    }
    // This reaches 69 ms. The event is due 50 ms after the last answer, at 70 ms, so each answer
    // restarts the wait and one more millisecond releases the event.
    main.advance(39ms);
    EXPECT_TRUE(events.empty());
    main.advance(1ms);
    EXPECT_EQ(events, std::vector{TrackingSessionEvent::savedLookupsChanged});
}

TEST_F(TrackingSessionTest, TrimmingEvictsOnlyUnprotectedEntries) {
    struct Case {
        bool saved;
        std::size_t expectedCount;
    };
    // 49 entries are one more than the 48 that are kept. Unsaved entries are cut back to 48, but
    // saved ones are protected, so all 49 stay.
    for (const auto& [saved, expectedCount] : {Case{false, 48u}, Case{true, 49u}}) {
        SCOPED_TRACE(saved);
        tracking_test::FakeTrackingClients fresh;
        // Each case has its own clients and session, so entries from the first case don't count in
        // the second.
        TrackingSession trimmed{{.clients = fresh.clients(), .main = main, .clock = clock}};
        for (int serial = 1; serial <= 49; ++serial) {
            if (saved) {
                fresh.savePackage(fmt::format("saved-{}", serial), query(serial).trackingNumber);
            } else {
                trimmed.setActiveQuery(query(serial), true);
            }
        }
        trimmed.reloadSavedPackages(true);
        ASSERT_EQ(trimmed.states().size(), 49u); // loading entries wait for a completion to be trimmed
        fresh.complete(query(49).id, result(query(49).trackingNumber, clock.wallNow()));
        EXPECT_EQ(trimmed.states().size(), expectedCount);
        EXPECT_TRUE(trimmed.states().contains(query(49).id));
    }
}

TEST_F(TrackingSessionTest, ASavedResultIsLookedUpAgainOnceTheRefreshIntervalHasPassed) {
    save(a);
    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    // At 299 s the result is still fresh; the next second makes it 300 s old, and the refresh
    // starts a new lookup.
    clock.advance(299s);
    session.refreshSavedPackages(true);
    EXPECT_EQ(fetchCount(), 0u);

    clock.advance(1s);
    session.refreshSavedPackages(true);
    EXPECT_EQ(fetchCount(), 1u);
    // The old result is replaced by the loading state as soon as the new lookup starts.
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupLoading{}));
}

TEST_F(TrackingSessionTest, AFailureIsShownUntilItIsAMinuteOldThenLookedUpAgain) {
    save(b);
    session.setActiveQuery(a, true);
    clients.complete(a.id, TrackingLookupFailed{"Sin conexion"});
    clients.complete(b.id, TrackingLookupFailed{"Sin conexion"});

    // At 59 s the failure is still kept, both for the active query and for the saved one. At 60 s
    // both are looked up again.
    clock.advance(59s);
    session.setActiveQuery(a, true);
    session.refreshSavedPackages(true);
    EXPECT_EQ(fetchCount(), 0u);
    EXPECT_EQ(state(a), TrackingLookupState(TrackingLookupFailed{"Sin conexion"}));

    clock.advance(1s);
    session.setActiveQuery(a, true);
    session.refreshSavedPackages(true);
    EXPECT_EQ(session.runningRequestIDs(), (std::set{a.id, b.id}));
}

TEST_F(TrackingSessionTest, DisabledCallsLookNothingUpAndClearTheActiveRequest) {
    save(b);
    // Stops the lookup for b, so that the final check for no running lookups depends only on the
    // two disabled calls.
    session.cancelAll();
    session.setActiveQuery(a, true);
    // The cancelled lookup for b is still held in front, so the one for a is at the back.
    const auto token = clients.fetches().back().token;

    session.refreshSavedPackages(false);
    session.setActiveQuery(a, false);

    EXPECT_EQ(session.activeRequest(), std::nullopt);
    EXPECT_TRUE(token.isCancelled());
    EXPECT_TRUE(session.runningRequestIDs().empty());
}

TEST_F(TrackingSessionTest, ReloadTellsWhetherTheStoredListChanged) {
    save(a);
    EXPECT_FALSE(session.reloadSavedPackages(true));
    // Only the date changes, which shows that the reload compares whole packages and not just
    // their ids.
    clients.shared->packages.front().updatedAt += 1s;
    EXPECT_TRUE(session.reloadSavedPackages(true));
    EXPECT_EQ(session.savedPackages(), clients.shared->packages);
}

TEST_F(TrackingSessionTest, CancelAllStopsLookupsAndThePendingEventButKeepsWhatIsKnown) {
    save(a);
    save(b);
    // This leaves an event waiting for its 50 ms, which cancelAll has to drop before the executor
    // is advanced.
    clients.complete(a.id, result(a.trackingNumber, clock.wallNow()));
    const auto states = session.states();

    session.cancelAll();
    main.advance(1s);

    EXPECT_TRUE(session.runningRequestIDs().empty());
    // The result for a and the loading state of b both stay: cancelling stops work but forgets no
    // state.
    EXPECT_EQ(session.states(), states);
    EXPECT_EQ(session.savedPackages().size(), 2u);
    EXPECT_TRUE(events.empty());
}

TEST_F(TrackingSessionTest, SavingAValidNumberStoresItAndLooksItUp) {
    // Text without a number gives an empty optional and never reaches the store, unlike a store
    // failure, which comes back as a value inside the optional.
    EXPECT_EQ(session.save("no number here", "Box"), std::nullopt);
    EXPECT_TRUE(clients.shared->packages.empty());

    // The dashed display form is recognised and looked up under the same id as the plain number.
    const auto saved = session.save(a.displayTrackingNumber, "Box");
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::get<SavedTrackingPackage>(*saved).name, "Box");
    EXPECT_EQ(session.savedPackages().size(), 1u);
    EXPECT_EQ(session.runningRequestIDs(), std::set<std::string>{a.id});
}

TEST_F(TrackingSessionTest, StoreRefusalsComeBackAndLeaveTheKeptListAlone) {
    save(a);
    clients.shared->writesFail = true;
    EXPECT_EQ(session.save(b.trackingNumber, std::nullopt), SavedTrackingChange(SavedTrackingFailure::writeFailed));
    EXPECT_EQ(session.rename("saved-" + a.trackingNumber, "Box"),
              SavedTrackingChange(SavedTrackingFailure::writeFailed));
    // The fake checks for the id before it checks for failing writes, so an unknown id gives
    // noSuchPackage even while writes fail.
    EXPECT_EQ(session.rename("missing", "Box"), SavedTrackingChange(SavedTrackingFailure::noSuchPackage));
    EXPECT_EQ(session.remove("saved-" + a.trackingNumber), SavedTrackingFailure::writeFailed);
    EXPECT_EQ(session.savedPackages(), clients.shared->packages);
    EXPECT_EQ(session.savedPackages().size(), 1u);
}

} // namespace
} // namespace kestrovane
