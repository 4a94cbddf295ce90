/*
 * Drives the tracking coordinator with fake clients and a hand-run executor, so a lookup stays
 * pending until a test completes it. An active query, or a reload of the saved parcels, starts
 * lookups; their answers come back as a change callback whose flag the fixture records in
 * `refreshes`. The tests then read the resulting commands back from the coordinator.
 */
#include "LauncherFeature/Tracking/LauncherTrackingCoordinator.hpp"

#include "Support/ManualExecutor.hpp"
#include "TrackingFeatureTests/TrackingTestSupport.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

class LauncherTrackingCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        coordinator->setOnCommandsChange([this](bool preferFirst) { refreshes.push_back(preferFirst); });
    }

    FakeClock clock;
    ManualExecutor main{clock};
    tracking_test::FakeTrackingClients clients;
    // Members are initialised in declaration order, so `clock`, `main` and `clients` have to stay
    // above the coordinator built from them.
    std::unique_ptr<LauncherTrackingCoordinator> coordinator =
        LauncherTrackingCoordinator::make(clients.clients(), 48, main, clock, 300s);
    std::vector<bool> refreshes;
    const TrackingQuery typed = *TrackingNumberParser::request("RR123456789AR");
    const TrackingQuery saved = *TrackingNumberParser::request("RR987654321AR");
};

TEST_F(LauncherTrackingCoordinatorTest, TheTypedAnswerRefreshesPreferringTheFirstRowAndShowsItsState) {
    coordinator->setActiveQuery("rr123456789ar", true);
    EXPECT_EQ(coordinator->activeRequest(), typed);
    EXPECT_EQ(coordinator->queryCommand("rr123456789ar")->presentation().accessory.text, "Buscando...");

    clients.complete(typed.id,
                     tracking_test::result(typed.trackingNumber, clock.wallNow(), {{"1", "X", "Entregado", ""}}));
    EXPECT_EQ(refreshes, std::vector{true});
    EXPECT_EQ(coordinator->queryCommand("rr123456789ar")->presentation().accessory.text, "Entregado");
}

TEST_F(LauncherTrackingCoordinatorTest, SavedParcelsBecomeCommandsAndRefreshWithoutPreferringTheFirst) {
    clients.savePackage("P1", saved.trackingNumber, "Box");
    // Passing true also starts a lookup for the parcel, which the next line answers; with false,
    // as in the tests below, a reload starts none.
    EXPECT_TRUE(coordinator->reloadSavedPackages(true));
    clients.complete(saved.id, tracking_test::result(saved.trackingNumber, clock.wallNow()));
    main.advance(50ms);

    EXPECT_EQ(refreshes, std::vector{false});
    const auto commands = coordinator->savedCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id(), "saved-tracking:P1");
    EXPECT_EQ(coordinator->packageCommand(*coordinator->savedPackageByID("P1")), commands[0]);
}

TEST_F(LauncherTrackingCoordinatorTest, AQueryAtTheRootListLooksUpStaleParcelsAndIsAnsweredWithTheSavedOnes) {
    clients.savePackage("P1", saved.trackingNumber, "Box");
    ASSERT_TRUE(coordinator->reloadSavedPackages(false));
    EXPECT_TRUE(coordinator->runningRequestIDs().empty());

    coordinator->setActiveQuery("rr123456789ar", true);
    // The saved parcel's lookup was not started by the reload; making the query active starts it
    // together with the typed one.
    EXPECT_EQ(coordinator->runningRequestIDs(), (std::set<std::string>{saved.id, typed.id}));
    const auto answers = coordinator->answers("rr123456789ar");
    EXPECT_EQ(answers.leading, std::vector{*coordinator->queryCommand("rr123456789ar")});
    EXPECT_EQ(answers.ranked, coordinator->savedCommands());
    EXPECT_EQ(answers.ranked.size(), 1u);
    // Both lookups are still unanswered here, so the answer already lists its rows but is not
    // complete.
    EXPECT_FALSE(answers.isComplete);
    EXPECT_TRUE(coordinator->answers("hello").leading.empty());
}

TEST_F(LauncherTrackingCoordinatorTest, OutsideTheRootListNothingIsActiveOrLookedUp) {
    clients.savePackage("P1", saved.trackingNumber);
    coordinator->reloadSavedPackages(false);
    coordinator->setActiveQuery("RR123456789AR", false);

    EXPECT_EQ(coordinator->activeRequest(), std::nullopt);
    EXPECT_TRUE(coordinator->runningRequestIDs().empty());
}

TEST_F(LauncherTrackingCoordinatorTest, ALookupFinishingAfterTheCoordinatorIsGoneDoesNothing) {
    coordinator->setActiveQuery("RR123456789AR", true);
    // The fixture's fake clients still hold the pending lookup, so its completion can run after
    // the coordinator is destroyed. It must then neither reach the coordinator nor call the change
    // callback.
    coordinator.reset();
    clients.complete(typed.id, tracking_test::result(typed.trackingNumber, clock.wallNow()));
    EXPECT_TRUE(refreshes.empty());
}

} // namespace
} // namespace kestrovane
