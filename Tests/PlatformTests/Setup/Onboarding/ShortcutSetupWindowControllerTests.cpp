/*
 * Covers the setup panel from its geometry arithmetic to its whole life on screen. The controller
 * makes a view and a model on show, resizes the panel as the model changes page, and on closing
 * stops the model and the guidance loop. The fixture replaces the platform client with callbacks
 * it stores, so a test plays the user, the inspection and the key press. The activation lease is
 * returned only once scheduled work has run, which tests trigger with runScheduled.
 */
#include "Platform/Setup/Onboarding/ShortcutSetupWindowController.hpp"

#include "OnboardingFeature/ShortcutSetupModel.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupPanel.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupPanelGeometry.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Platform/WindowControllerTest.hpp"

#include <QQuickItem>
#include <QRegion>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::WindowControllerTest;

namespace {

// The available area ends at x 1920 and y 1080 (32 + 1048). A 360 by 520 panel can therefore start
// no further than x 1560 and y 560, which is where the pushed cases land. Without an available
// area the corner is left as it is, even if the panel runs off the screen.
TEST(ShortcutSetupPanelGeometryTests, AResizeKeepsTheTopLeftCornerInsideTheScreen) {
    const QRect available(0, 32, 1920, 1048);
    struct Case {
        QRect frame;
        QSize size;
        std::optional<QRect> available;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {QRect(100, 100, 360, 520), QSize(320, 380), available, QRect(100, 100, 320, 380)},
        {QRect(100, 100, 320, 380), QSize(360, 520), available, QRect(100, 100, 360, 520)},
        // The lower edge would fall below the screen: pushed up.
        {QRect(100, 700, 320, 380), QSize(360, 520), available, QRect(100, 560, 360, 520)},
        // Off the right and above the top: pulled back in.
        {QRect(1700, 0, 320, 380), QSize(360, 520), available, QRect(1560, 32, 360, 520)},
        {QRect(1700, 700, 320, 380), QSize(360, 520), std::nullopt, QRect(1700, 700, 360, 520)},
        // Larger than the screen: its top-left corner.
        {QRect(50, 50, 320, 380), QSize(360, 520), QRect(0, 0, 300, 300), QRect(0, 0, 360, 520)},
    };
    for (const auto& [frame, size, area, expected] : cases) {
        EXPECT_EQ(ShortcutSetupPanelGeometry::resized(frame, size, area), expected);
    }
    // x is (1920 - 360) / 2 = 780 and y is 32 + (1048 - 520) / 2 = 296; the area's own offset
    // counts.
    EXPECT_EQ(ShortcutSetupPanelGeometry::centred(QSize(360, 520), available), QRect(780, 296, 360, 520));
}

class ShortcutSetupWindowControllerTests : public WindowControllerTest {
protected:
    // Builds the controller under test with a content factory that keeps the model and the close
    // callback, so a test can act as the view. The fixed available area makes the expected
    // geometry independent of the real screen.
    ShortcutSetupWindowController& makeController() {
        controller = std::make_unique<ShortcutSetupWindowController>(ShortcutSetupWindowController::Dependencies{
            .client = client(),
            .guidance = guidance,
            .activation = coordinator,
            .makeContent =
                [this](std::shared_ptr<ShortcutSetupModel> model, std::function<void()> onClose) {
                    ++viewsMade;
                    viewModel = model;
                    closeFromView = std::move(onClose);
                    return std::make_unique<QQuickItem>();
                },
            .availableGeometry = [](QPoint) { return std::optional(QRect(0, 32, 1920, 1048)); },
        });
        return *controller;
    }

    // Inspection and key press do nothing by themselves: their callbacks are stored in inspection
    // and press for the test to call. Guidance goes through the fixture's real guidance
    // controller, so closing the panel can be seen to stop its loop.
    ShortcutSetupClient client() {
        return {
            .inspectSystemShortcut =
                [this](CancellationToken, ShortcutSetupClient::InspectionCompletion done) {
                    inspection = std::move(done);
                },
            .registerLauncherShortcut = [] { return true; },
            .bindShortcutOnDesktop = nullptr,
            .observeLauncherActivation =
                [this](std::function<void()> handler) {
                    press = std::move(handler);
                    return [] {};
                },
            .observeReturnToApp = [](std::function<void()>) { return [] {}; },
            .openKeyboardSettings = [] { return true; },
            .guidancePermissionGranted = [] { return true; },
            .requestGuidancePermission = [] { return true; },
            .observeSettingsGuidance =
                [this](std::function<void(const ShortcutSettingsGuidance&)> handler) {
                    // The returned cancel is what lets the model end the loop.
                    return guidance.start(std::move(handler));
                },
            .celebrateActivation = [this] { events.push_back("celebrate"); },
        };
    }

    // Plays the inspection's reply to the guidance loop. A look must be pending, so a second call
    // needs a new look first, which comes only after the clock has moved past the pause.
    void answerLook(const ShortcutSettingsGuidance& guidance) {
        ASSERT_TRUE(look.has_value());
        // Emptied before the answer runs, so that a look is never answered twice.
        auto answer = std::move(*std::exchange(look, std::nullopt));
        answer(ShortcutSettingsLook::guidanceOnly(guidance));
    }

    FakeClock clock;
    ManualExecutor main{clock};
    ShortcutSettingsGuidanceController guidance{
        [this](CancellationToken, OnceCallable<void(ShortcutSettingsLook)> answer) { look = std::move(answer); }, main};
    std::optional<OnceCallable<void(ShortcutSettingsLook)>> look;
    // Declared after guidance, so it is destroyed before the guidance controller it was given.
    std::unique_ptr<ShortcutSetupWindowController> controller;
    std::shared_ptr<ShortcutSetupModel> viewModel;
    std::function<void()> closeFromView;
    std::optional<ShortcutSetupClient::InspectionCompletion> inspection;
    std::function<void()> press;
    int viewsMade = 0;
};

TEST_F(ShortcutSetupWindowControllerTests, ShowingTwiceKeepsOnePanelOneModelAndOneLease) {
    auto& subject = makeController();
    subject.show();
    auto* const panel = subject.window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), "Set up Ctrl Space");
    EXPECT_EQ(panel->geometry(), QRect(780, 296, 360, 520));
    EXPECT_TRUE(subject.model()->isStarted());
    subject.show();
    EXPECT_EQ(subject.window(), panel);
    EXPECT_EQ(viewsMade, 1);
    // A second show must not take another lease, or one close would leave the app activated.
    EXPECT_EQ(coordinator.leaseCount(), 1U);
    subject.close();
}

TEST_F(ShortcutSetupWindowControllerTests, PagesResizeThePanelFromItsTopLeftCornerInsideTheScreen) {
    auto& subject = makeController();
    subject.show();
    auto* const panel = subject.window();
    panel->setGeometry(QRect(100, 500, 360, 520));
    viewModel->showSystemSettings(); // a guide page: smaller, from the same top-left corner
    // The guide page is 320 by 470 and ends at y 970, inside the area, so the corner stays put.
    EXPECT_EQ(panel->geometry(), QRect(100, 500, 320, 470));
    answerLook(ShortcutSettingsGuidance::ApplyChanges{});
    EXPECT_EQ(panel->geometry(), QRect(100, 500, 320, 470));
    panel->setGeometry(QRect(100, 600, 320, 470)); // dragged down
    viewModel->check();                            // checking: larger, pushed up to stay on screen
    // At y 600 the 520 high page would end at 1120, 40 below the area's edge at 1080, so it moves
    // up to 560.
    EXPECT_EQ(panel->geometry(), QRect(100, 560, 360, 520));
    subject.close();
}

TEST_F(ShortcutSetupWindowControllerTests, EveryCloseStopsTheModelAndTheGuidanceAndGivesTheLeaseBackLater) {
    auto& subject = makeController();
    // Four ways for the panel to go: the view's close callback, the controller's close, the
    // window's own close and a completed setup. They all have to leave the same state behind.
    const std::vector<std::function<void()>> closes = {
        [this] { closeFromView(); },
        [&subject] { subject.close(); },
        [this] { controller->window()->close(); }, // the window manager
        [this] {
            answerLook(ShortcutSettingsGuidance::ApplyChanges{});
            // check must come before the inspection is answered, as it is what asks for it. A free
            // key then leaves the setup waiting for the press.
            viewModel->check();
            (*inspection)(ShortcutHolding{ShortcutReservation::none});
            press(); // confirmed: the setup completes
            EXPECT_EQ(events.back(), "celebrate");
        },
    };
    for (const auto& close : closes) {
        subject.show();
        // Holds on to this round's model, so its stopped state can be read after the panel is
        // gone.
        auto model = viewModel;
        model->showSystemSettings();
        ASSERT_TRUE(guidance.isRunning());
        close();
        EXPECT_EQ(subject.window(), nullptr);
        EXPECT_FALSE(model->isStarted());
        EXPECT_FALSE(guidance.isRunning());
        // The lease outlives the close until the scheduled work runs.
        EXPECT_EQ(coordinator.leaseCount(), 1U);
        runScheduled();
        EXPECT_EQ(coordinator.leaseCount(), 0U);
    }
    subject.show(); // a new setup starts at the introduction, centred
    // Four rounds and this show: every show after a close builds a new view, so no page or state
    // carries over.
    EXPECT_EQ(viewsMade, 5);
    EXPECT_EQ(viewModel->stage(), ShortcutSetupStage(ShortcutSetupStage::Introduction{}));
    EXPECT_EQ(subject.window()->geometry(), QRect(780, 296, 360, 520));
    subject.close();
    runScheduled();
    subject.close(); // nothing open: nothing happens
}

} // namespace

// Without a compositor the panel is cut to its content's rounded corners: no dark
// square corners stand around the setup.
using ShortcutSetupPanelTests = kestrovane::test::QtGuiTest;

TEST_F(ShortcutSetupPanelTests, WithoutACompositorThePanelIsCutToItsRoundedCorners) {
    ShortcutSetupPanel panel{[] {}};
    panel.resize(360, 520);
    const QRegion shape = panel.mask();
    // In Qt an empty mask means the window is not cut at all. It also contains no point, so the
    // corner checks below would pass without this line.
    ASSERT_FALSE(shape.isEmpty());
    // One pixel in from the corners: the last pixel of a 360 by 520 panel is (359, 519).
    for (const QPoint corner : {QPoint(1, 1), QPoint(358, 1), QPoint(1, 518), QPoint(358, 518)}) {
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    }
    // The middles of the top and left edges show that only the corners are cut, and (340, 500), 20
    // in from the right and bottom edges, that the cut is small.
    for (const QPoint inside : {QPoint(180, 1), QPoint(1, 260), QPoint(180, 260), QPoint(340, 500)}) {
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    }
}
