#include "OnboardingFeature/ShortcutSetupModel.hpp"
#include "OnboardingFeature/Views/OnboardingView.hpp"
#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"
#include "OnboardingFeature/Views/ShortcutSetupViewAdapter.hpp"

#include "OnboardingFeatureTests/ScriptedOnboardingClients.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// A view of the onboarding module in an active window, driven by the keyboard alone.
class OnboardingKeyboardTests : public QtGuiTest {
protected:
    void setUpGui() override { scene = std::make_unique<QuickTestScene>(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressKey(scene->window(), key, modifiers);
    }
    [[nodiscard]] std::string focused() const { return focusedName(scene->window()); }

    // The onboarding over `clients` on screen; its adapter, null when it did not load.
    OnboardingViewAdapter* showOnboarding(std::function<void()> onSkip = [] {}) {
        QString error;
        auto view = OnboardingView::make(scene->engine(),
                                         {.permissions = clients.permissions(),
                                          .mediaAccess = clients.media(),
                                          .onRefreshIndex = [] {},
                                          .onFinish = [] {},
                                          .onSkip = std::move(onSkip)},
                                         error);
        EXPECT_NE(view.root, nullptr) << error.toStdString();
        auto* adapter = view.adapter;
        return view.root && scene->show(std::move(view.root), QSize(620, 660)) ? adapter : nullptr;
    }

    ScriptedOnboardingClients clients;
    std::unique_ptr<QuickTestScene> scene;
};

} // namespace

TEST_F(OnboardingKeyboardTests, ReturnTakesThePrimaryActionAndTabReachesSkipAndTheDots) {
    int skips = 0;
    auto* adapter = showOnboarding([&skips] { ++skips; });
    ASSERT_NE(adapter, nullptr);

    EXPECT_EQ(focused(), "Get started") << "the primary button has the keyboard when the window opens";
    press(Qt::Key_Return);
    EXPECT_EQ(adapter->state().step, 1) << "Return moved on to the calendar";

    std::vector<std::string> reached;
    for (int index = 0; index < 6; ++index) {
        press(Qt::Key_Tab);
        reached.push_back(focused());
    }
    EXPECT_EQ(reached,
              (std::vector<std::string>{"Skip onboarding", "Welcome, step 1 of 4", "Calendar, step 2 of 4",
                                        "Weather, step 3 of 4", "Music controls, step 4 of 4", "Connect calendar"}));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(adapter->state().step, 3) << "Return on a dot chooses its step, not the primary action";
    EXPECT_TRUE(clients.calendarRequests.empty());

    for (int index = 0; index < 5; ++index) { // back over the dots and the players' "Refresh apps"
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    ASSERT_EQ(focused(), "Skip onboarding");
    press(Qt::Key_Space);
    EXPECT_EQ(skips, 1);
}

TEST_F(OnboardingKeyboardTests, ThePrimaryButtonGetsTheKeyboardBackAfterARequest) {
    clients.calendar = OnboardingPermissionStatus::authorized;
    ASSERT_NE(showOnboarding(), nullptr);
    for (int index = 0; index < 6; ++index) { // round to the primary button, ringed
        press(Qt::Key_Tab);
    }
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), "Enable local weather");
    press(Qt::Key_Return);
    ASSERT_EQ(clients.locationRequests.size(), 1U);
    EXPECT_NE(focused(), "Requesting…") << "the busy button cannot take keys";
    clients.answerLocation(false, OnboardingPermissionStatus::restricted);
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), "Continue");
    EXPECT_TRUE(scene->window().activeFocusItem()->property("visualFocus").toBool()) << "ringed as before";
}

TEST_F(OnboardingKeyboardTests, TheShortcutSetupStartsOnItsFirstButtonAndEscapeCloses) {
    int inspections = 0;
    int closes = 0;
    ShortcutSetupClient client{
        .inspectSystemShortcut = [&inspections](CancellationToken,
                                                ShortcutSetupClient::InspectionCompletion) { ++inspections; },
        .registerLauncherShortcut = [] { return true; },
        .bindShortcutOnDesktop = nullptr,
        .observeLauncherActivation = [](auto) { return [] {}; },
        .observeReturnToApp = [](auto) { return [] {}; },
        .openKeyboardSettings = [] { return false; },
        .guidancePermissionGranted = [] { return true; },
        .requestGuidancePermission = [] { return true; },
        .observeSettingsGuidance = [](auto) { return [] {}; },
        .celebrateActivation = [] {},
        .guidesInDesktopSettings = false,
    };
    auto model = std::make_shared<ShortcutSetupModel>(std::move(client), [] {});
    model->start();
    QString error;
    ASSERT_TRUE(scene->show(ShortcutSetupViewAdapter::makeView(
                                scene->engine(), model, [&closes] { ++closes; }, error),
                            QSize(360, 520)))
        << error.toStdString();

    EXPECT_EQ(focused(), "Set up keyboard shortcut");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "I’ll do this later");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Close shortcut setup");
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    EXPECT_EQ(model->stage(), ShortcutSetupStage(ShortcutSetupStage::Checking{}));
    EXPECT_EQ(inspections, 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}
