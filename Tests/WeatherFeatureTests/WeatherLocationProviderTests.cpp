/*
 * Tests how a WeatherLocationProvider shares one location request among the callers that wait
 * together, and how that cycle ends: by a fix, an error, the time limit, a refusal or
 * cancellation. Each ask() hands the provider a callback that fills a slot, and an empty slot
 * means the caller is still waiting. The fake manager keeps the handlers the provider installs, so
 * a test plays the location service by calling them. Time moves only through the fake clock,
 * directly or by way of the executor built on it.
 */
#include "WeatherFeature/WeatherLocationProvider.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// The desktop's location service as the provider sees it, driven by the test.
class FakeLocationManager final : public LocationFixManager {
public:
    [[nodiscard]] LocationAuthorizationStatus authorizationStatus() const override { return status; }
    void requestWhenInUseAuthorization() override { ++authorizationRequests; }
    void requestLocation() override { ++locationRequests; }
    void setAuthorizationChangeHandler(std::function<void()> handler) override { changed = std::move(handler); }
    void stopUpdatingLocation() override { ++stops; }
    void setLocationHandlers(LocationsHandler locations, FailureHandler failure) override {
        deliver = std::move(locations);
        fail = std::move(failure);
    }

    // Stores the status first, since the change handler has no argument and the provider must read
    // the new value from authorizationStatus().
    void decide(LocationAuthorizationStatus decided) {
        status = decided;
        changed();
    }

    LocationAuthorizationStatus status = LocationAuthorizationStatus::authorizedWhenInUse;
    int authorizationRequests = 0;
    int locationRequests = 0;
    int stops = 0;
    std::function<void()> changed;
    LocationsHandler deliver;
    FailureHandler fail;
};

class WeatherLocationProviderTest : public ::testing::Test {
protected:
    // Starts a caller's wait; its answer lands in the returned slot.
    std::shared_ptr<std::optional<LocationResult>> ask(const CancellationToken& token = {}) {
        // The slot is shared with the callback, so a late answer still has somewhere to land when
        // a test discards the returned pointer.
        auto slot = std::make_shared<std::optional<LocationResult>>();
        provider.currentLocation(token, [slot](LocationResult result) { *slot = std::move(result); });
        return slot;
    }

    // Stamped with the current fake time, so two calls give equal fixes as long as the clock has
    // not moved between them.
    [[nodiscard]] LocationFix fixNow() const { return {59.91, 10.75, clock.wallNow()}; }

    FakeClock clock;
    ManualExecutor main{clock};
    std::unique_ptr<FakeLocationManager> ownedManager = std::make_unique<FakeLocationManager>();
    // Taken before ownedManager is moved into the provider, which is why the declaration order of
    // these three members matters. The pointer stays valid for as long as the provider keeps the
    // manager.
    FakeLocationManager* manager = ownedManager.get();
    WeatherLocationProvider provider{main, clock, std::move(ownedManager)};
};

LocationFailure::Kind failureKind(const std::optional<LocationResult>& result) {
    // Throws instead of returning a wrong kind when the caller is still waiting (empty optional)
    // or was given a fix (the other alternative), so a test fails in both cases.
    return std::get<LocationFailure>(result.value()).kind;
}

TEST_F(WeatherLocationProviderTest, CallersTogetherShareOneRequestAndItsFix) {
    const auto first = ask();
    const auto second = ask();
    EXPECT_EQ(manager->locationRequests, 1);
    const auto fix = fixNow();
    // Of the two fixes delivered, the last one is the answer. The one at 0, 0 must not reach
    // either caller.
    manager->deliver({{0, 0, clock.wallNow()}, fix});
    EXPECT_EQ(*first, LocationResult(fix));
    EXPECT_EQ(*second, LocationResult(fix));
    EXPECT_EQ(provider.waiterCount(), 0U);
}

TEST_F(WeatherLocationProviderTest, ARecentFixIsReusedWithoutARequest) {
    ask();
    manager->deliver({fixNow()});
    // A fix is reused while it is younger than 600 seconds: at 599 the caller is answered at once
    // from the stored one, and at exactly 600 a second request goes out.
    clock.advance(599s);
    const auto reused = ask();
    ASSERT_TRUE(reused->has_value());
    EXPECT_EQ(manager->locationRequests, 1);

    clock.advance(1s);
    const auto fresh = ask();
    EXPECT_FALSE(fresh->has_value());
    EXPECT_EQ(manager->locationRequests, 2);
}

TEST_F(WeatherLocationProviderTest, NoFixWithinSixSecondsFailsEveryCallerAndEndsTheCycle) {
    const auto first = ask();
    const auto second = ask();
    // The limit is six seconds to the millisecond: nothing at 5999 ms, failure for both callers at
    // 6000.
    main.advance(5999ms);
    EXPECT_FALSE(first->has_value());
    main.advance(1ms);
    EXPECT_EQ(failureKind(*first), LocationFailure::Kind::unknown);
    EXPECT_EQ(failureKind(*second), LocationFailure::Kind::unknown);
    EXPECT_EQ(main.pendingCount(), 0U);

    // A failed cycle must not block the next one: a new caller makes a new request, with a single
    // time-out of its own pending.
    ask();
    EXPECT_EQ(manager->locationRequests, 2);
    EXPECT_EQ(main.pendingCount(), 1U);
}

struct AuthorizationCase {
    const char* name;
    LocationAuthorizationStatus decided;
    std::optional<LocationFailure::Kind> failure; // none: a location is requested
};

TEST_F(WeatherLocationProviderTest, AnUndecidedUserIsAskedAndTheAnswerDecides) {
    const std::vector<AuthorizationCase> cases = {
        {"granted", LocationAuthorizationStatus::authorizedWhenInUse, std::nullopt},
        {"refused", LocationAuthorizationStatus::denied, LocationFailure::Kind::denied},
        {"no location service", LocationAuthorizationStatus::restricted, LocationFailure::Kind::unknown},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The provider is shared by the three cases, so the status and the request count are put
        // back, while authorizationRequests keeps adding up for the check after the loop.
        manager->status = LocationAuthorizationStatus::notDetermined;
        manager->locationRequests = 0;
        const auto waiting = ask();
        EXPECT_EQ(manager->locationRequests, 0);
        manager->decide(testCase.decided);
        if (testCase.failure) {
            EXPECT_EQ(failureKind(*waiting), *testCase.failure);
        } else {
            EXPECT_EQ(manager->locationRequests, 1);
            manager->deliver({fixNow()});
            EXPECT_EQ(*waiting, LocationResult(fixNow()));
            // Ages the delivered fix out of reuse. Otherwise the next case would be answered from
            // it and the user never asked.
            clock.advance(WeatherLocationProvider::maximumLocationAge);
        }
    }
    EXPECT_EQ(manager->authorizationRequests, 3);
}

TEST_F(WeatherLocationProviderTest, DeniedAccessAndServiceErrorsFailAtOnce) {
    manager->status = LocationAuthorizationStatus::denied;
    EXPECT_EQ(failureKind(*ask()), LocationFailure::Kind::denied);

    manager->status = LocationAuthorizationStatus::authorizedWhenInUse;
    const auto waiting = ask();
    manager->fail("GeoClue went away");
    EXPECT_EQ(*waiting, LocationResult(LocationFailure{LocationFailure::Kind::failed, "GeoClue went away"}));

    const auto empty = ask();
    // An empty delivery ends the wait as a failure of unknown kind; there is no last fix to take.
    manager->deliver({});
    EXPECT_EQ(failureKind(*empty), LocationFailure::Kind::unknown);
}

TEST_F(WeatherLocationProviderTest, CancellingOneCallerLeavesTheOtherWaiting) {
    // Cancelling works through a const token, and the copy given to the provider sees it, because
    // copies share one cancelled state.
    const CancellationToken token;
    const auto cancelled = ask(token);
    const auto staying = ask();
    token.cancel();
    // Lets work that the cancellation queued on the executor run before the slots are checked.
    main.runUntilIdle();
    EXPECT_EQ(failureKind(*cancelled), LocationFailure::Kind::cancelled);
    EXPECT_FALSE(staying->has_value());
    // The request goes on while one caller still needs it. It is stopped only when the last caller
    // leaves, as the next test shows.
    EXPECT_EQ(manager->stops, 0);

    manager->deliver({fixNow()});
    EXPECT_EQ(*staying, LocationResult(fixNow()));
}

TEST_F(WeatherLocationProviderTest, CancellingTheOnlyCallerStopsTheRequestAndItsTimeOut) {
    const CancellationToken token;
    const auto cancelled = ask(token);
    token.cancel();
    main.runUntilIdle();
    EXPECT_EQ(failureKind(*cancelled), LocationFailure::Kind::cancelled);
    EXPECT_EQ(manager->stops, 1);
    // The time-out has to go with the request, or it would fire later for a cycle that has no
    // callers.
    EXPECT_EQ(main.pendingCount(), 0U);
}

} // namespace
} // namespace kestrovane
