/*
 * Drives a LocationPermissionService with a fake manager and a hand-stepped clock, so that
 * prompts, decisions and the passing of time happen only when a test makes them. The service owns
 * the fake, so its counters and status live in a ManagerState held by the fixture, where tests can
 * still reach them. A decision goes through decide(), and the answers the service gives collect in
 * one shared list in the order they arrive.
 */
#include "WeatherFeature/LocationPermissionService.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;
using Status = LocationAuthorizationStatus;

namespace {

struct ManagerState {
    Status status = Status::notDetermined;
    int prompts = 0;
    int fixes = 0;
    std::function<void()> changed;
};

class FakeLocationManager final : public LocationManager {
public:
    explicit FakeLocationManager(ManagerState& state) : state_(state) {}
    Status authorizationStatus() const override { return state_.status; }
    void requestWhenInUseAuthorization() override { ++state_.prompts; }
    void requestLocation() override { ++state_.fixes; }
    void setAuthorizationChangeHandler(std::function<void()> handler) override { state_.changed = std::move(handler); }

private:
    ManagerState& state_;
};

class LocationPermissionServiceTests : public ::testing::Test {
protected:
    // The status is set before the handler fires because the handler carries no value: whoever is
    // told of the change has to read the status back. The handler must have been installed by
    // then, as calling an empty std::function throws.
    void decide(Status status) {
        state.status = status;
        state.changed();
        executor.runUntilIdle();
    }

    FakeClock clock;
    ManualExecutor executor{clock};
    ManagerState state;
    LocationPermissionService service{executor, std::make_unique<FakeLocationManager>(state)};
    std::vector<bool> answers;
    std::function<void(bool)> record = [this](bool answer) { answers.push_back(answer); };
};

} // namespace

TEST_F(LocationPermissionServiceTests, ADecidedPermissionAnswersAtOnce) {
    state.status = Status::authorizedWhenInUse;
    service.requestAuthorizationAndWarmLocation(record);
    state.status = Status::denied;
    service.requestAuthorizationAndWarmLocation(record);
    // Both answers are there without the executor having run, so a decided status is answered
    // inside the call. Only the granted one asked for a fix.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(state.fixes, 1);
    EXPECT_EQ(state.prompts, 0);
}

TEST_F(LocationPermissionServiceTests, WaitersShareOnePromptAndTheUsersAnswer) {
    service.requestAuthorizationAndWarmLocation(record);
    service.requestAuthorizationAndWarmLocation(record);
    EXPECT_EQ(state.prompts, 1);
    EXPECT_EQ(service.waiterCount(), 2u);

    decide(Status::notDetermined); // still open: nothing resolves
    EXPECT_TRUE(answers.empty());
    decide(Status::authorizedAlways);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(state.fixes, 1);

    executor.advance(1min); // the wait limit was cancelled
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(LocationPermissionServiceTests, NoAnswerWithinTheLimitIsARefusalAndALaterGrantStillWarms) {
    service.requestAuthorizationAndWarmLocation(record);
    // The limit is 18 seconds: at 17 the waiter is still open, and one second more answers it with
    // false.
    executor.advance(17s);
    EXPECT_TRUE(answers.empty());
    executor.advance(1s);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(service.waiterCount(), 0u);

    // The waiter is already gone, so the late grant adds no second answer, but it still requests
    // the fix.
    decide(Status::authorizedWhenInUse);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(state.fixes, 1);
}

TEST_F(LocationPermissionServiceTests, ARefusalResolvesEveryWaiter) {
    service.requestAuthorizationAndWarmLocation(record);
    decide(Status::denied);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(state.fixes, 0);
}
