/*
 * Checks the order in which a confetti presentation drives its overlays, its sound and its timed
 * end. The fixture hands the service callbacks that append to one shared event log, so the
 * expected vectors fix the order across all three. Delays run on a manual executor, which lets a
 * test stop just before or exactly at the end of a presentation.
 */
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

class ConfettiPresentationServiceTests : public ::testing::Test {
protected:
    std::unique_ptr<ConfettiPresentationService> makeService() {
        // The callbacks capture the fixture, so the service must not outlive it. The screen count
        // is read when overlays are made, not here, so a test can change it between presentations.
        return std::make_unique<ConfettiPresentationService>(
            [this] {
                std::vector<ConfettiOverlay> overlays;
                for (int screen = 0; screen < screens; ++screen) {
                    const auto name = std::to_string(++overlaysMade);
                    overlays.push_back({[this, name] { events.push_back("present " + name); },
                                        [this, name] { events.push_back("close " + name); }});
                }
                return overlays;
            },
            ConfettiSound{[this] { events.push_back("play"); }, [this] { events.push_back("stop"); }},
            [this](double delay, std::function<void()> action) {
                // The delay arrives in seconds as a double, while the executor counts in
                // nanoseconds.
                const auto token = executor.postAfter(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(delay)),
                    std::move(action));
                return ConfettiScheduledAction{[this, token] {
                    // Logged before the token is cancelled, so a cancellation shows up in the
                    // event order too.
                    events.push_back("cancel");
                    token.cancel();
                }};
            },
            ConfettiPresentationService::liveVisibleDuration);
    }

    FakeClock clock;
    ManualExecutor executor{clock};
    int screens = 2;
    // Never reset between presentations, so overlay names stay unique and a log entry tells which
    // presentation an overlay belongs to.
    int overlaysMade = 0;
    std::vector<std::string> events;
};

} // namespace

TEST_F(ConfettiPresentationServiceTests, ShowsEveryScreenWithTheCheerAndClosesAfterTheVisibleTime) {
    auto service = makeService();
    service->present();
    // The sound is stopped even on the first presentation, but no "cancel" appears because no end
    // was scheduled yet.
    EXPECT_EQ(events, (std::vector<std::string>{"stop", "present 1", "present 2", "play"}));
    executor.advance(2799ms);
    EXPECT_TRUE(service->isPresenting());
    executor.advance(1ms);
    // The end comes at 2799 + 1 = 2800 ms and closes the overlays without another "stop", so the
    // sound is left to run out.
    EXPECT_EQ(events, (std::vector<std::string>{"stop", "present 1", "present 2", "play", "close 1", "close 2"}));
    EXPECT_FALSE(service->isPresenting());
}

TEST_F(ConfettiPresentationServiceTests, ASecondPresentationReplacesTheFirstAtOnce) {
    auto service = makeService();
    service->present();
    executor.advance(1s);
    screens = 1; // a screen went away between the two
    events.clear();
    service->present();
    // The old end is cancelled and the old overlays are closed before the new one appears; with
    // one screen left, only overlay 3 is made.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel", "stop", "close 1", "close 2", "present 3", "play"}));

    events.clear();
    // This reaches 2.8 s, when the first end was due. The second presentation began at 1 s, so its
    // own end falls at 3.8 s, one second later.
    executor.advance(1800ms); // the first presentation's end: cancelled
    EXPECT_TRUE(events.empty());
    executor.advance(1s);
    EXPECT_EQ(events, (std::vector<std::string>{"close 3"}));
}

TEST_F(ConfettiPresentationServiceTests, StopEndsAtOnceAndAScheduledEndOutlivesTheServiceHarmlessly) {
    auto service = makeService();
    service->present();
    events.clear();
    service->stop();
    EXPECT_EQ(events, (std::vector<std::string>{"cancel", "stop", "close 1", "close 2"}));

    screens = 0;
    service->present(); // no screens: still the cheer and an empty end
    EXPECT_TRUE(service->isPresenting());
    auto destroyed = std::move(service);
    destroyed.reset();
    // Moves past the 2.8 s end of the last presentation after the service is gone. No event is
    // asserted: the point is that advancing must not touch the destroyed service.
    executor.advance(3s);
}
