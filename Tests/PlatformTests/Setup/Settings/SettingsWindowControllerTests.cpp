/*
 * Drives the settings window through showing, reloading, closing and reopening, and checks when it
 * holds its lease on the activation coordinator. Reloads do not finish by themselves: the fixture
 * stores each completion and the test decides when to call it, even after the window has closed.
 * Work the controller puts off, such as releasing the lease, happens only in runScheduled.
 */
#include "Platform/Setup/Settings/SettingsWindowController.hpp"

#include "Support/Platform/WindowControllerTest.hpp"

#include <QKeyEvent>
#include <QQuickItem>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::WindowControllerTest;

namespace {

class SettingsWindowControllerTests : public WindowControllerTest {
protected:
    void TearDown() override {
        if (controller.window() != nullptr) {
            controller.window()->hide();
        }
    }

    void finishReload(std::size_t index) {
        // Moves the completion out but leaves its slot in place, so reloads.size() still counts
        // the requests and later indices do not shift. Each index can be finished once.
        auto completion = std::move(reloads.at(index));
        completion();
    }

    std::vector<OnceCallable<void()>> reloads;
    int viewsMade = 0;
    // Declared last because its callbacks use the two members above; it is then also destroyed
    // before them.
    SettingsWindowController controller{{
        .activationCoordinator = coordinator,
        .reload = [this](OnceCallable<void()> completion) { reloads.push_back(std::move(completion)); },
        .makeContent =
            [this] {
                ++viewsMade;
                return std::make_unique<QQuickItem>();
            },
    }};
};

} // namespace

TEST_F(SettingsWindowControllerTests, TwoShowsReloadOnceAndHoldOneLease) {
    controller.show();
    controller.show();
    EXPECT_EQ(reloads.size(), 1U);
    EXPECT_EQ(coordinator.leaseCount(), 1U);
    EXPECT_EQ(viewsMade, 1);
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.window()->title().toStdString(), "Kestrovane Settings");
    EXPECT_EQ(controller.window()->minimumSize(), QSize(850, 670));
    EXPECT_EQ(controller.window()->size(), QSize(890, 770));
    runScheduled();
    EXPECT_EQ(std::count(events.begin(), events.end(), "front"), 1) << "the second request waits for the first";
}

TEST_F(SettingsWindowControllerTests, AFinishedReloadLetsTheNextShowReloadAgain) {
    controller.show();
    finishReload(0);
    // With the first reload over, a show of the still open window starts another, unlike the
    // second show in the test above.
    EXPECT_FALSE(controller.isReloading());
    controller.show();
    EXPECT_EQ(reloads.size(), 2U);
}

TEST_F(SettingsWindowControllerTests, CloseDropsTheReloadAndReleasesTheLeaseOnALaterTurn) {
    controller.show();
    runScheduled();
    controller.window()->close();
    EXPECT_FALSE(controller.isReloading());
    EXPECT_EQ(coordinator.leaseCount(), 1U) << "not during the close";
    runScheduled();
    EXPECT_EQ(coordinator.leaseCount(), 0U);
}

TEST_F(SettingsWindowControllerTests, ALateReloadLeavesANewerOneRunning) {
    controller.show();
    controller.window()->close();
    // Lets the put-off release run before the window is shown again.
    runScheduled();
    controller.show();
    ASSERT_EQ(reloads.size(), 2U);
    // This completion belongs to the reload dropped by the close. It must not end the second one,
    // which is still running.
    finishReload(0);
    EXPECT_TRUE(controller.isReloading());
    finishReload(1);
    EXPECT_FALSE(controller.isReloading());
}

TEST_F(SettingsWindowControllerTests, ReopeningKeepsTheWindowAndItsView) {
    controller.show();
    auto* const first = controller.window();
    controller.window()->close();
    runScheduled();
    controller.show();
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(viewsMade, 1);
    EXPECT_EQ(coordinator.leaseCount(), 1U);
    EXPECT_TRUE(controller.window()->isVisible());
}

TEST_F(SettingsWindowControllerTests, CtrlQClosesTheWindowAndNoOtherCombinationDoes) {
    controller.show();
    runScheduled();
    auto* const window = controller.window();
    const auto press = [window](std::uint32_t nativeModifiers) {
        // The Qt modifiers are left at NoModifier, so the held keys can be read only from the
        // native mask.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 24, 'q', nativeModifiers);
        QCoreApplication::sendEvent(window, &event);
    };
    constexpr std::uint32_t shift = 1U << 0;
    constexpr std::uint32_t control = 1U << 2;
    constexpr std::uint32_t alt = 1U << 3;
    constexpr std::uint32_t numLock = 1U << 4;
    constexpr std::uint32_t super = 1U << 6;
    // These masks are 5, 12, 68 and 0: Ctrl with one more key, then Q alone. The window must
    // survive all four, or the last press would prove nothing.
    for (const auto modifiers : {control | shift, control | alt, control | super, 0U}) {
        press(modifiers);
        EXPECT_TRUE(window->isVisible()) << modifiers;
    }
    // The mask is 20. Num Lock is a state and not a key held down, so it must not stop the
    // shortcut.
    press(control | numLock);
    EXPECT_FALSE(window->isVisible());
    runScheduled();
    EXPECT_EQ(coordinator.leaseCount(), 0U);
}
