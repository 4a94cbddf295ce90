/*
 * Checks the life of the onboarding window, from showing to completion, and where it is placed.
 * The fixture builds a controller whose dependencies append to a shared event list, and it keeps
 * the view's finish and skip callbacks so that a test can call them like a button. Presenting the
 * window and releasing its lease happen on a later turn, so tests call runScheduled before they
 * compare events.
 */
#include "Platform/Setup/Onboarding/OnboardingWindowController.hpp"

#include "Platform/Setup/Onboarding/OnboardingWindowPlacement.hpp"
#include "Support/Platform/WindowControllerTest.hpp"

#include <QQuickItem>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::WindowControllerTest;

namespace {

class OnboardingWindowControllerTests : public WindowControllerTest {
protected:
    // Each call replaces the previous controller, so a reference from an earlier call must not be
    // used afterwards.
    OnboardingWindowController& makeController() {
        controller = std::make_unique<OnboardingWindowController>(OnboardingWindowController::Dependencies{
            .activationCoordinator = coordinator,
            .state = {.isCompleted = [this] { return completed; },
                      .markCompleted =
                          [this] {
                              completed = true;
                              events.push_back("marked");
                          },
                      .reset = [this] { completed = false; }},
            .permissions = OnboardingPermissionsClient::inert(),
            .mediaAccess = {},
            .onRefreshIndex = [] {},
            .onComplete =
                [this](bool didFinish) {
                    // The lease count is read at the moment of completion, so the recorded text
                    // shows whether the lease was already released by then.
                    events.push_back(std::string("complete ") + (didFinish ? "finished" : "skipped") + " leases " +
                                     std::to_string(coordinator.leaseCount()));
                },
            .makeContent =
                [this](OnboardingViewInputs inputs) {
                    ++viewsMade;
                    // A later view overwrites both callbacks, so finish and skip belong to the
                    // view made last.
                    finish = std::move(inputs.onFinish);
                    skip = std::move(inputs.onSkip);
                    return OnboardingWindowContent{.root = std::make_unique<QQuickItem>(),
                                                   .appeared = [this] { events.push_back("appeared"); },
                                                   .disappeared = [this] { events.push_back("disappeared"); }};
                },
            .screens = {.screens = [this] { return screens; }, .pointerLocation = [this] { return pointer; }},
        });
        return *controller;
    }

    std::vector<OnboardingScreen> screens{{QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048), true}};
    QPoint pointer{100, 100};
    bool completed = false;
    int viewsMade = 0;
    std::function<void()> finish;
    std::function<void()> skip;
    // Declared last and so destroyed first, while the members its callbacks write to still exist.
    std::unique_ptr<OnboardingWindowController> controller;
};

TEST_F(OnboardingWindowControllerTests, ShowingTwiceKeepsOneWindowOneLeaseAndItsPlace) {
    auto& subject = makeController();
    subject.show();
    ASSERT_NE(subject.window(), nullptr);
    // The window is centred in the screen's second rectangle, which starts 32 pixels down. For a
    // size of 620 x 660, x is (1920 - 620) / 2 = 650 and y is 32 + (1048 - 660) / 2 = 226.
    EXPECT_EQ(subject.window()->position(), QPoint(650, 226));
    EXPECT_EQ(subject.window()->title(), QStringLiteral("Welcome to Kestrovane"));
    // With the pointer off the screen and the window moved by hand, a second placement would show
    // as a jump away from (10, 20).
    pointer = {5000, 5000};
    subject.window()->setPosition(10, 20);
    subject.show();
    EXPECT_EQ(viewsMade, 1);
    EXPECT_EQ(coordinator.leaseCount(), 1U);
    EXPECT_EQ(subject.window()->position(), QPoint(10, 20));
    runScheduled();
    // One set of events for two calls to show: the second neither builds a view nor queues another
    // presentation.
    EXPECT_EQ(events, (std::vector<std::string>{"appeared", "activate", "front"}));
}

TEST_F(OnboardingWindowControllerTests, FinishingAndSkippingCompleteAfterTheWindowAndItsLeaseAreGone) {
    for (const bool finishes : {true, false}) {
        events.clear();
        completed = false;
        auto& subject = makeController();
        subject.show();
        runScheduled();
        // Drops the events of showing, so the comparison below sees the completion alone.
        events.clear();
        (finishes ? finish : skip)();
        // The window goes and the state is marked within the call itself; the lease and the
        // completion callback follow in runScheduled.
        EXPECT_EQ(subject.window(), nullptr);
        EXPECT_TRUE(completed);
        EXPECT_EQ(coordinator.leaseCount(), 1U); // released on a later turn
        runScheduled();
        const std::string completion = finishes ? "complete finished leases 0" : "complete skipped leases 0";
        EXPECT_EQ(events, (std::vector<std::string>{"marked", "disappeared", completion}));
    }
}

TEST_F(OnboardingWindowControllerTests, AWindowManagerCloseCountsAsSkipping) {
    auto& subject = makeController();
    subject.show();
    runScheduled();
    events.clear();
    // Closes the window directly, without the view's skip callback, yet the same events must
    // follow.
    subject.window()->close();
    runScheduled();
    EXPECT_TRUE(completed);
    EXPECT_EQ(events, (std::vector<std::string>{"marked", "disappeared", "complete skipped leases 0"}));
}

TEST_F(OnboardingWindowControllerTests, APresentationNotYetRunDoesNotBringAClosedWindowBack) {
    auto& subject = makeController();
    subject.show();
    // Called before runScheduled, so the presentation queued by show is still waiting when the
    // window goes.
    skip();
    runScheduled();
    EXPECT_EQ(std::count(events.begin(), events.end(), "front"), 0);
}

TEST_F(OnboardingWindowControllerTests, ReopeningBuildsAFreshView) {
    auto& subject = makeController();
    subject.show();
    skip();
    runScheduled();
    subject.show();
    // The second show asks for new content instead of reusing the first view, and takes a single
    // lease again.
    EXPECT_EQ(viewsMade, 2);
    EXPECT_EQ(coordinator.leaseCount(), 1U);
}

TEST_F(OnboardingWindowControllerTests, CompletingWithNoWindowOpenCompletesAtOnce) {
    makeController().show();
    const auto skipAgain = skip;
    skip();
    runScheduled();
    events.clear();
    skipAgain(); // the view's callback outliving its window
    // There is no view left to disappear and no lease to wait for, so the completion is recorded
    // without another runScheduled.
    EXPECT_EQ(events, (std::vector<std::string>{"marked", "complete skipped leases 0"}));
}

TEST(OnboardingWindowPlacementTests, TheWindowIsCentredOnTheScreenUnderThePointer) {
    // The primary screen is the second one, so falling back to the primary gives a different
    // result from falling back to the first in the list.
    const std::vector<OnboardingScreen> screens = {
        {QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048), false},
        {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000), true},
    };
    struct Case {
        QPoint pointer;
        std::vector<OnboardingScreen> screens;
        std::optional<QPoint> origin;
    };
    // On the second screen x is 1920 + (1280 - 620) / 2 = 2250 and y is (1000 - 660) / 2 = 170:
    // the height comes from the second rectangle, not from the full 1024. With no screens at all
    // there is no origin.
    for (const auto& c : {
             Case{{2000, 500}, screens, QPoint(2250, 170)},      // the second screen
             Case{{100, 100}, screens, QPoint(650, 226)},        // the first
             Case{{-500, -500}, screens, QPoint(2250, 170)},     // outside all: the primary
             Case{{-500, -500}, {screens[0]}, QPoint(650, 226)}, // no primary: the first
             Case{{0, 0}, {}, std::nullopt},
         }) {
        EXPECT_EQ(OnboardingWindowPlacement::origin(c.screens, c.pointer, QSize(620, 660)), c.origin)
            << c.pointer.x() << "," << c.pointer.y();
    }
}

} // namespace
