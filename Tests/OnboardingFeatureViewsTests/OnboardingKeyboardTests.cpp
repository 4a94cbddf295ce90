/*
 * Loads the onboarding and the shortcut setup into a test window, sends key presses and checks
 * where the focus lands and what the keys set off. A test first calls one of the two show helpers,
 * then alternates `press` and `focused`, which both work on the window of the shared `scene`. The
 * services behind the views are scripted: their requests wait until the test answers them, so a
 * busy state can be looked at for as long as needed. The last test walks the same windows with Tab
 * and compares the frames of the tooltips with those of the buttons.
 */
#include "OnboardingFeature/ShortcutSetupModel.hpp"
#include "OnboardingFeature/Views/OnboardingView.hpp"
#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"
#include "OnboardingFeature/Views/ShortcutSetupViewAdapter.hpp"

#include "OnboardingFeatureTests/ScriptedOnboardingClients.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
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
        // Filled when loading fails, and printed by the expectation below as the reason.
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
        // The root is tested first, so a view that did not load is never handed to the scene. A
        // scene that fails to show it gives null as well, which is why callers check the result
        // before they use it.
        return view.root && scene->show(std::move(view.root), QSize(620, 660)) ? adapter : nullptr;
    }

    // The shortcut setup on its introduction; its model, null when the view did not load.
    // Each check of the key is counted in `inspections` and waits in `inspection`.
    std::shared_ptr<ShortcutSetupModel> showShortcutSetup(std::function<void()> onClose = [] {}) {
        // The key's inspection is the one part a test steers. The observers never report anything
        // and hand back a cancel function that does nothing, and the remaining calls give fixed
        // answers.
        ShortcutSetupClient client{
            .inspectSystemShortcut =
                [this](CancellationToken, ShortcutSetupClient::InspectionCompletion completion) {
                    ++inspections;
                    // Stored instead of called, so the model stays in its checking stage until a
                    // test calls `inspection`. A second check would replace the completion of the
                    // first.
                    inspection = std::move(completion);
                },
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
        // Started before the view is made, so the view is built over a running model.
        model->start();
        QString error;
        const bool shown = scene->show(
            ShortcutSetupViewAdapter::makeView(scene->engine(), model, std::move(onClose), error), QSize(360, 520));
        EXPECT_TRUE(shown) << error.toStdString();
        return shown ? model : nullptr;
    }

    // Declared before `scene` and so destroyed after it, once the window with the views made over
    // these clients is gone.
    ScriptedOnboardingClients clients;
    std::unique_ptr<QuickTestScene> scene;
    int inspections = 0;
    // Empty until a check has begun: a test may call it only after the step that starts one.
    ShortcutSetupClient::InspectionCompletion inspection;
};

// The frames, in the window, of the tooltips the keyboard shows walking once round the
// window with Tab, each with the name of what it helps with; at once, without the delay
// the pointer waits.
std::vector<std::pair<std::string, QRectF>> toolTipsOnTheWay(QuickTestScene& scene) {
    auto& window = scene.window();
    // Popups such as tooltips are plain objects, not items, so the walk over the shown items does
    // not meet them. They are looked up among the direct object children of each item, and by
    // class name, since Qt keeps that class private.
    for (auto* item : shownItems(*scene.root(), [](const QQuickItem&) { return true; })) {
        for (auto* tip : item->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
            if (tip->inherits("QQuickToolTip")) {
                // Without this the tooltip would not yet be visible when the walk looks for it
                // right after the key press.
                tip->setProperty("delay", 0);
            }
        }
    }
    std::vector<std::pair<std::string, QRectF>> tips;
    const auto start = focusedName(window);
    // The test comes after the step because the focus is on `start` at the beginning. With stops
    // A, B and C and the focus on A, Tab visits B, C and A, so the tooltip of the first control is
    // collected too, as the last one. Stops are told apart by name, so a second control named like
    // the first would end the walk early. It also ends at 20 tooltips.
    do {
        pressKey(window, Qt::Key_Tab);
        for (auto* tip : window.activeFocusItem()->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
            if (tip->inherits("QQuickToolTip") && tip->property("visible").toBool()) {
                // The background is the item that draws the tooltip's box; the tooltip itself is
                // no item and has no frame in the scene.
                tips.emplace_back(focusedName(window), sceneFrame(*tip->property("background").value<QQuickItem*>()));
            }
        }
    } while (focusedName(window) != start && tips.size() < 20);
    return tips;
}

// The shown buttons of the window, their names and frames.
std::vector<std::pair<std::string, QRectF>> shownButtons(QQuickWindow& window) {
    std::vector<std::pair<std::string, QRectF>> buttons;
    // The shared base class of Qt Quick's buttons is asked for, so buttons of different kinds are
    // found alike.
    for (auto* button : shownItems(*window.contentItem(),
                                   [](const QQuickItem& item) { return item.inherits("QQuickAbstractButton"); })) {
        buttons.emplace_back(button->property("text").toString().toStdString(), sceneFrame(*button));
    }
    return buttons;
}

} // namespace

// Steps count from 0 in the adapter and from 1 in the names of the dots: step 1 is "Calendar, step
// 2 of 4".
TEST_F(OnboardingKeyboardTests, ReturnTakesThePrimaryActionAndTabReachesSkipAndTheDots) {
    int skips = 0;
    auto* adapter = showOnboarding([&skips] { ++skips; });
    ASSERT_NE(adapter, nullptr);

    EXPECT_EQ(focused(), "Get started") << "the primary button has the keyboard when the window opens";
    press(Qt::Key_Return);
    EXPECT_EQ(adapter->state().step, 1) << "Return moved on to the calendar";

    // Six stops make a full round: the skip button, four dots, and the primary button again, which
    // is now named for the calendar step.
    std::vector<std::string> reached;
    for (int index = 0; index < 6; ++index) {
        press(Qt::Key_Tab);
        reached.push_back(focused());
    }
    EXPECT_EQ(reached,
              (std::vector<std::string>{"Skip onboarding", "Welcome, step 1 of 4", "Calendar, step 2 of 4",
                                        "Weather, step 3 of 4", "Music controls, step 4 of 4", "Connect calendar"}));
    // Qt reports Shift+Tab as the Backtab key with Shift held. From "Connect calendar" it leads to
    // the fourth dot, so Return must give step 3 and no calendar request.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(adapter->state().step, 3) << "Return on a dot chooses its step, not the primary action";
    EXPECT_TRUE(clients.calendarRequests.empty());

    for (int index = 0; index < 5; ++index) { // back over the dots and the players' "Refresh apps"
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Fatal, so that Space is not pressed on some other control. From the fourth dot the five
    // steps back are three dots, "Refresh apps" and this button.
    ASSERT_EQ(focused(), "Skip onboarding");
    press(Qt::Key_Space);
    EXPECT_EQ(skips, 1);
}

// A button that is busy loses the focus, so the view has to hand it back once the answer is in,
// with the focus ring the user had before.
TEST_F(OnboardingKeyboardTests, ThePrimaryButtonGetsTheKeyboardBackAfterARequest) {
    // With the calendar already granted, the second Return below moves on to the weather step
    // instead of asking for access.
    clients.calendar = OnboardingPermissionStatus::authorized;
    ASSERT_NE(showOnboarding(), nullptr);
    // Focus that arrives by Tab counts as visual focus, which the last expectation looks for; the
    // focus the window opens with did not come from a key.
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
    // Gives events that the answer left in the queue their turn before the focus is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), "Continue");
    EXPECT_TRUE(scene->window().activeFocusItem()->property("visualFocus").toBool()) << "ringed as before";
}

// Three Tabs go round the three buttons and end on the first one again, so Return starts the check
// of the key.
TEST_F(OnboardingKeyboardTests, TheShortcutSetupStartsOnItsFirstButtonAndEscapeCloses) {
    int closes = 0;
    auto model = showShortcutSetup([&closes] { ++closes; });
    ASSERT_NE(model, nullptr);

    EXPECT_EQ(focused(), "Set up keyboard shortcut");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "I’ll do this later");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Close shortcut setup");
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    // The completion is held in `inspection` and never called here, so Escape is pressed while the
    // check is still pending.
    EXPECT_EQ(model->stage(), ShortcutSetupStage(ShortcutSetupStage::Checking{}));
    EXPECT_EQ(inspections, 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

// A tooltip the keyboard brings up covers no button and stays inside the window: the
// setup's "I’ll do this later" under its page's buttons, the close buttons, the dots.
TEST_F(OnboardingKeyboardTests, ATooltipCoversNoButton) {
    // A window to walk through: `show` fills the current `scene` and tells whether the view is
    // ready, and `name` marks failures in the loop.
    struct Case {
        const char* name;
        std::function<bool()> show;
    };
    const std::vector<Case> cases{
        {"the onboarding's welcome", [this] { return showOnboarding() != nullptr; }},
        {"the setup's introduction", [this] { return showShortcutSetup() != nullptr; }},
        // In the smaller panel of the setup's cards, as its window shows them.
        {"the setup's card to free the key",
         [this] {
             auto model = showShortcutSetup();
             if (model == nullptr) {
                 return false;
             }
             // Has to come before the next line, since it starts the check that fills
             // `inspection`. The answer that the system holds the key then leads to the guide
             // stage, which the return value confirms.
             model->showSystemSettings();
             inspection(ShortcutHolding{ShortcutReservation::system});
             // Asked after the stage has changed, because the size depends on the stage.
             const auto size = preferredSize(model->stage());
             scene->window().resize(size.width, size.height);
             // The root is resized along with the window, so the layout measured is the one for
             // the smaller panel.
             scene->root()->setSize(QSizeF(size.width, size.height));
             QCoreApplication::processEvents();
             return model->stage().is<ShortcutSetupStage::Guide>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a window of its own, with no view or focus left from the case before.
        scene = std::make_unique<QuickTestScene>();
        ASSERT_TRUE(c.show());
        const auto tips = toolTipsOnTheWay(*scene);
        // Without a tooltip the loops below would check nothing and pass.
        EXPECT_FALSE(tips.empty());
        // Starts at the origin because the frames are in the window's own coordinates.
        const QRectF window(QPointF(0, 0), scene->window().size());
        for (const auto& [helped, tip] : tips) {
            EXPECT_TRUE(window.contains(tip)) << helped;
            for (const auto& [button, frame] : shownButtons(scene->window())) {
                // Frames that merely touch do not intersect: a tooltip ending at y = 100 over a
                // button starting at y = 100 passes.
                EXPECT_FALSE(tip.intersects(frame)) << "the tooltip of " << helped << " covers " << button;
            }
        }
    }
}
