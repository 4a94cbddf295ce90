/*
 * Checks how the coordinator switches the application's activation policy and brings windows
 * forward, with the desktop replaced by recording callbacks. Policy writes go to `policyChanges`,
 * and activations and raised windows to `events`, in the order they happen. Work the coordinator
 * puts off lands in `scheduled` and runs when a test calls `runScheduled`, which marks the end of
 * a turn. Between the two a test can close a window, make it key or destroy the coordinator.
 */
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;
using Policy = ApplicationActivationPolicy;

namespace {

class ApplicationActivationCoordinatorTests : public QtGuiTest {
protected:
    // The callbacks refer to the fixture's fields, so a test can change `policy` or `keyWindows`
    // after the coordinator is made and it sees the new value at its next call.
    std::unique_ptr<ApplicationActivationCoordinator> makeCoordinator() {
        return std::make_unique<ApplicationActivationCoordinator>(
            ApplicationActivationClient{
                [this] { return policy; },
                [this](Policy newPolicy) {
                    policy = newPolicy;
                    // Writes of an unchanged value are recorded too, so a needless one shows up. A
                    // test that assigns `policy` directly leaves no entry, which is how a change
                    // from outside is played.
                    policyChanges.push_back(newPolicy);
                },
                [this] { events.push_back("activate"); },
            },
            ApplicationWindowPresentationClient{
                [this](const QWindow& window) { return keyWindows.contains(&window); },
                [this](std::function<void()> step) { scheduled.push_back(std::move(step)); },
                [this](QWindow& window) { events.push_back("front " + window.objectName().toStdString()); },
                [this](QWindow& window, const std::string& token) {
                    events.push_back("startup " + token + " " + window.objectName().toStdString());
                },
            });
    }

    // Runs until the queue is empty, including steps added on the way. Each step leaves the queue
    // before it is called, so it may schedule another.
    void runScheduled() {
        while (!scheduled.empty()) {
            auto step = std::move(scheduled.front());
            scheduled.pop_front();
            step();
        }
    }

    Policy policy = Policy::accessory;
    std::vector<Policy> policyChanges;
    std::vector<std::string> events;
    std::set<const QWindow*> keyWindows;
    std::deque<std::function<void()>> scheduled;
};

} // namespace

// Two leases cause one switch to regular, and the switch back waits for the second release.
// Releasing `settings` twice must not count for `onboarding`: one lease is still held, so the
// policy stays regular.
TEST_F(ApplicationActivationCoordinatorTests, TheRegularPolicyLastsFromTheFirstLeaseToTheLastRelease) {
    auto coordinator = makeCoordinator();
    const auto settings = coordinator->acquireRegularActivationLease();
    const auto onboarding = coordinator->acquireRegularActivationLease();
    EXPECT_NE(settings, onboarding);
    EXPECT_EQ(policyChanges, std::vector<Policy>{Policy::regular});

    coordinator->releaseLease(settings);
    coordinator->releaseLease(settings); // twice: nothing more
    EXPECT_EQ(policy, Policy::regular);
    coordinator->releaseLease(onboarding);
    EXPECT_EQ(policyChanges, (std::vector<Policy>{Policy::regular, Policy::accessory}));
    EXPECT_EQ(coordinator->leaseCount(), 0u);
}

// Covers both ends of a lease. First the policy is regular before the lease, so neither taking nor
// releasing it writes anything. Then the lease writes regular once, and its release finds
// accessory already in place and adds no second entry.
TEST_F(ApplicationActivationCoordinatorTests, LeavesThePolicyAloneWhenItAlreadyIsWhatItShouldBe) {
    auto coordinator = makeCoordinator();
    policy = Policy::regular;
    auto lease = coordinator->acquireRegularActivationLease();
    coordinator->releaseLease(lease);
    EXPECT_TRUE(policyChanges.empty());

    policy = Policy::accessory;
    lease = coordinator->acquireRegularActivationLease();
    policy = Policy::accessory; // something else switched back meanwhile
    coordinator->releaseLease(lease);
    EXPECT_EQ(policyChanges, std::vector<Policy>{Policy::regular});
}

TEST_F(ApplicationActivationCoordinatorTests, AWeakReleaseOutlivesTheCoordinatorHarmlessly) {
    auto coordinator = makeCoordinator();
    auto release = coordinator->releaseLeaseWeakly(coordinator->acquireRegularActivationLease());
    release();
    EXPECT_EQ(policy, Policy::accessory);

    auto later = coordinator->releaseLeaseWeakly(coordinator->acquireRegularActivationLease());
    coordinator.reset();
    // The coordinator is gone, so the release does nothing. Its destruction did not put the policy
    // back either, which therefore stays regular.
    later();
    EXPECT_EQ(policy, Policy::regular);
}

TEST_F(ApplicationActivationCoordinatorTests, PresentsEachWindowOncePerTurn) {
    auto coordinator = makeCoordinator();
    QWindow settings;
    settings.setObjectName("settings");

    coordinator->activateAndPresent(settings);
    // The first request is still waiting, so this one adds no step, and a single activation and a
    // single raise follow.
    coordinator->activateAndPresent(settings);
    EXPECT_EQ(scheduled.size(), 1u);
    runScheduled();
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "front settings"}));

    events.clear();
    // A window that is already key needs no raising: the application is activated at once and
    // nothing is scheduled.
    keyWindows.insert(&settings);
    coordinator->activateAndPresent(settings);
    EXPECT_TRUE(scheduled.empty());
    EXPECT_EQ(events, std::vector<std::string>{"activate"});
}

// Activation belongs to the scheduled step, as does raising. The window that became key meanwhile
// still gets the activation but is not raised; the closed one gets neither. That leaves one
// "activate" for two requests.
TEST_F(ApplicationActivationCoordinatorTests, AScheduledPresentationAdaptsToWhatHappenedMeanwhile) {
    auto coordinator = makeCoordinator();
    QWindow becameKey;
    coordinator->activateAndPresent(becameKey);
    keyWindows.insert(&becameKey);
    auto closed = std::make_unique<QWindow>();
    coordinator->activateAndPresent(*closed);
    closed.reset();
    runScheduled();
    EXPECT_EQ(events, (std::vector<std::string>{"activate"}));

    // Once run, the window can be presented again.
    keyWindows.clear();
    coordinator->activateAndPresent(becameKey);
    EXPECT_EQ(scheduled.size(), 1u);
    coordinator.reset();
    runScheduled(); // the coordinator is gone: nothing happens
    EXPECT_EQ(events, (std::vector<std::string>{"activate"}));
}

TEST_F(ApplicationActivationCoordinatorTests, PresentsTheLauncherPanelWithoutActivating) {
    auto coordinator = makeCoordinator();
    QWindow panel;
    panel.setObjectName("panel");
    // Raised during the call itself, before any scheduled step runs, and with no "activate" in the
    // events.
    coordinator->presentWithoutActivation(panel);
    EXPECT_EQ(events, std::vector<std::string>{"front panel"});
    runScheduled(); // not visible by then: not raised again
    EXPECT_EQ(events, std::vector<std::string>{"front panel"});
}

// A token is kept until a window is presented, handed over after that window is raised, and then
// spent: the panel's second presentation has no "startup" event.
TEST_F(ApplicationActivationCoordinatorTests, AStartsActivationTokenGoesToTheNextWindowPresentedOnly) {
    auto coordinator = makeCoordinator();
    QWindow panel;
    panel.setObjectName("panel");
    QWindow settings;
    settings.setObjectName("settings");

    coordinator->adoptActivationToken("first_TIME1");
    coordinator->adoptActivationToken("second_TIME2"); // the later start's token wins
    coordinator->presentWithoutActivation(panel);
    coordinator->presentWithoutActivation(panel);
    EXPECT_EQ(events, (std::vector<std::string>{"front panel", "startup second_TIME2 panel", "front panel"}));

    events.clear();
    coordinator->adoptActivationToken("third_TIME3");
    coordinator->activateAndPresent(settings);
    // The token is handed over in the scheduled step here. Steps left from the panel's
    // presentations run as well, but the panel was never shown, so they add no event.
    runScheduled();
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "front settings", "startup third_TIME3 settings"}));
}
