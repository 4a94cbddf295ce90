/*
 * Drives the real panel controller with a fake model, hand-run animations and an executor whose
 * clock moves only when a test advances it. Calls into the model are appended to one list, so the
 * tests can compare both what happened and in which order. Showing and hiding each take two
 * stages: the call itself, then executor turns and animations that a test must run before the
 * panel is settled. Stopping between those stages is how the tests reach states such as a
 * half-finished presentation or a fade still running. Key presses enter either through
 * handleKeyEvent or as Qt events sent to the panel window.
 */
#include "Platform/Shell/Panel/LauncherPanelController.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"
#include "LauncherFeature/Panel/LauncherKeyPress.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include "FakePanelAnimations.hpp"
#include "Support/Qt/QtGuiTest.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;
using namespace std::chrono_literals;
using LauncherPhase = KestrovaneHUDPresentationGate::LauncherPhase;
namespace Intents = LauncherKeyIntents;

namespace {

// A 1440×900 main screen without reserved areas, and a second one to its right.
const LauncherPanelScreen mainScreen{{0, 0, 1440, 900}, {0, 0, 1440, 900}, true};
// Shares its left edge, x = 1440, with the right edge of the main screen and ends at x = 2440.
const LauncherPanelScreen sideScreen{{1440, 0, 1000, 800}, {1440, 0, 1000, 800}, false};
// Where the placement policy puts the panel on the main screen.
const ScreenRect placedOnMain{375, 229, 690, 545};

// Records the keys that reach it, to show which presses the panel let through.
class KeyRecordingItem final : public QQuickItem {
public:
    std::vector<int> keys;

protected:
    // Leaves the event accepted, where QQuickItem's own handler would ignore it and let it travel
    // on to the parent item.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// The controller under test with its surroundings. Tests steer it through the plain members, such
// as screens, pointer and takesShortcuts, which the callbacks read at each call, so a change takes
// effect without building a new controller.
class LauncherPanelControllerTests : public QtGuiTest {
protected:
    void setUpGui() override { makeController(); }

    // Can be called again within a test to get a fresh controller. The stored defaults are kept,
    // as they would be across a restart.
    void makeController() {
        controller = std::make_unique<LauncherPanelController>(LauncherPanelControllerDependencies{
            modelClient(),
            [this](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                   std::function<void()> onCommandCompleted) {
                // Only borrowed: the pointers stay valid as long as the controller and its view
                // do. They are null until the controller asks for its view, so tests show the
                // panel before using them.
                keyBridge = &keys;
                lifecycleBridge = &lifecycle;
                viewCompleted = std::move(onCommandCompleted);
                auto view = std::make_unique<KeyRecordingItem>();
                // A focus scope lets a child, such as the text field in a later test, hold the
                // active focus inside the view.
                view->setFlag(QQuickItem::ItemIsFocusScope);
                // Taken before ownership leaves with the return value.
                viewItem = view.get();
                return view;
            },
            hud,
            activation,
            LauncherPanelPlacementPolicy{},
            defaults,
            executor,
            clock,
            {[this] { return screens; }, [this] { return pointer; }},
            animations.client(),
            [] { return std::nullopt; },
            [this] { ++freedMemoryReleases; },
        });
    }

    // The controller's callbacks capture this fixture and use its executor and animations, so it
    // goes first, while all of them still exist.
    void TearDown() override { controller.reset(); }

    // The duration lines of the first presentation.
    [[nodiscard]] long firstPresentationLines() const {
        const auto lines = capture.lines("Performance");
        return std::count_if(lines.begin(), lines.end(), [](const auto& line) {
            return line.message.find("launcher.firstPresentation") != std::string::npos;
        });
    }

    // Each callback writes its name to calls, apart from the one that only answers whether the
    // root list is active. The callbacks are matched to the client's members by position, so their
    // order here matters.
    LauncherPanelModelClient modelClient() {
        return {
            [this] { calls.push_back("startMediaPolling"); },
            [this](const LauncherPresentationRequest& request) {
                // Only a Home request is told apart; other requests are recorded as plain
                // "present".
                calls.push_back(request.as<LauncherPresentationRequest::Home>() ? "present home" : "present");
            },
            [this] { calls.push_back("presentClipboardHistory"); },
            [this] { calls.push_back("openClipboardHistory"); },
            [this] { return isRootCommandListActive; },
            [this] { calls.push_back("stopMediaPlayback"); },
            [this] { calls.push_back("handlePanelHidden"); },
            [this] { calls.push_back("requestResetOnNextPresentation"); },
            [this](const std::vector<LauncherKeyboardShortcut>& candidates, bool, LauncherPanelModelClient::Dismiss) {
                // The model is asked even when a press has no candidates, and the two records let
                // a test see which case it was.
                calls.push_back(candidates.empty() ? "no shortcut" : "shortcut");
                return takesShortcuts;
            },
            [this](const LauncherKeyIntent& intent, LauncherPanelModelClient::Dismiss hide,
                   LauncherPanelModelClient::Dismiss dismissAfterRun) {
                calls.push_back("intent");
                intents.push_back(intent);
                // Kept so that a test can later close the panel the way the model would. It is
                // empty until a first intent has reached the model.
                modelHide = std::move(hide);
                modelDismissAfterRun = std::move(dismissAfterRun);
                // The return value says whether the key was used up. Intents other than these two
                // count as unhandled, and their key goes on to the view.
                return std::holds_alternative<Intents::MoveSelection>(intent) ||
                       std::holds_alternative<Intents::Remove>(intent);
            },
        };
    }

    // Needs an earlier show: the controller has no panel before that, and this dereferences the
    // pointer.
    LauncherPanel& panel() { return *controller->panel(); }

    // Shows the panel and lets the presentation finish.
    void showAndSettle(const LauncherPresentationRequest& request = LauncherPresentationRequest::Standard{}) {
        controller->show(request);
        executor.runUntilIdle();
        animations.finishAll();
    }

    // Lets the dismissal turn pass and the fade-out finish.
    void settleHide() {
        // The executor must run first. The fade starts in a posted turn, and finishAll ends only
        // animations that have already started.
        executor.runUntilIdle();
        animations.finishAll();
    }

    // Order of declaration matters here: the executor is built on the clock and the HUD service on
    // the executor.
    FakeClock clock;
    ManualExecutor executor{clock};
    InMemoryUserDefaultsStore defaults;
    KestrovaneHUDService hud{executor, nullptr, KestrovaneHUDEnvironment{}};
    // Activating the application is recorded in the same list as the model's calls, so a test that
    // compares the whole list also notices an unexpected activation.
    ApplicationActivationCoordinator activation{
        ApplicationActivationClient{[] { return ApplicationActivationPolicy::accessory; },
                                    [](ApplicationActivationPolicy) {}, [this] { calls.push_back("activate"); }},
        ApplicationWindowPresentationClient{[](const QWindow&) { return false; },
                                            [this](std::function<void()> step) { executor.post(std::move(step)); },
                                            [](QWindow& window) { window.show(); }}};
    FakePanelAnimations animations;
    std::vector<LauncherPanelScreen> screens{mainScreen, sideScreen};
    ScreenPoint pointer{700, 400};
    bool isRootCommandListActive = true;
    bool takesShortcuts = false;
    std::vector<std::string> calls;
    int freedMemoryReleases = 0;
    std::vector<LauncherKeyIntent> intents;
    kestrovane::test::LogCapture capture;
    LauncherViewKeyBridge* keyBridge = nullptr;
    LauncherViewLifecycleBridge* lifecycleBridge = nullptr;
    KeyRecordingItem* viewItem = nullptr;
    std::function<void()> viewCompleted;
    LauncherPanelModelClient::Dismiss modelHide;
    LauncherPanelModelClient::Dismiss modelDismissAfterRun;
    // Declared last and therefore destroyed first among the members, before anything it refers to.
    std::unique_ptr<LauncherPanelController> controller;
};

TEST_F(LauncherPanelControllerTests, TheFirstShowPreparesTheLauncherPlacesThePanelAndIsTimedOnce) {
    controller->show(LauncherPresentationRequest::Standard{});
    // Checked before any executor turn, so both calls are made inside show itself, with media
    // polling started ahead of the presentation.
    EXPECT_EQ(calls, (std::vector<std::string>{"startMediaPolling", "present"}));
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(hud.presentationGate().launcherPhase(), LauncherPhase::visible);
    EXPECT_EQ(animations.running(), std::vector{240ms});
    EXPECT_EQ(firstPresentationLines(), 1);
    EXPECT_EQ(lifecycleBridge->phase(), LauncherViewLifecycleBridge::Phase::presented);
    // The frame is not stored while the presentation animation is still running.
    EXPECT_FALSE(defaults.contains("LauncherPanelFrame"));

    animations.finishAll();
    // Centred across the main screen: (1440 - 690) / 2 = 375.
    EXPECT_EQ(panel().frame(), placedOnMain);
    // Stored as text in the form {{x, y}, {width, height}}.
    EXPECT_EQ(defaults.stringValue("LauncherPanelFrame"), "{{375, 229}, {690, 545}}");

    controller->hide();
    settleHide();
    // A second full presentation must not add another timing line to the one already logged.
    showAndSettle();
    EXPECT_EQ(firstPresentationLines(), 1);
}

TEST_F(LauncherPanelControllerTests, AVisiblePanelOnlyOpensTheClipboardHistoryFromTheRootList) {
    showAndSettle();
    calls.clear();
    // A visible panel ignores a plain request to present, so a Home request does not disturb what
    // is on it.
    controller->show(LauncherPresentationRequest::Home{});
    isRootCommandListActive = false;
    // Outside the root list the history is not opened either, which keeps the user where they are.
    controller->show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
    EXPECT_TRUE(calls.empty());
    isRootCommandListActive = true;
    controller->show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
    // An already visible panel switches with openClipboardHistory and no new animation, unlike a
    // hidden one, which starts with presentClipboardHistory.
    EXPECT_EQ(calls, std::vector<std::string>{"openClipboardHistory"});
    EXPECT_TRUE(animations.running().empty());
}

TEST_F(LauncherPanelControllerTests, TheClipboardHistoryShowStartsAtItsScope) {
    controller->show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
    EXPECT_EQ(calls, (std::vector<std::string>{"startMediaPolling", "presentClipboardHistory"}));
}

TEST_F(LauncherPanelControllerTests, HideFadesThePanelOutAndRunsEveryCompletionInOrder) {
    showAndSettle();
    calls.clear();
    std::vector<std::string> completions;
    controller->hide([&] { completions.push_back("first"); });
    EXPECT_EQ(hud.presentationGate().launcherPhase(), LauncherPhase::hiding);
    // The model hears of the hiding within the call itself, before the fade has begun.
    EXPECT_EQ(calls, (std::vector<std::string>{"handlePanelHidden", "stopMediaPlayback"}));
    EXPECT_EQ(lifecycleBridge->phase(), LauncherViewLifecycleBridge::Phase::dismissing);

    executor.runUntilIdle();
    EXPECT_EQ(animations.running(), std::vector{90ms});
    // A hide during the fade joins the one under way. Its completion is queued behind the first,
    // and neither a second fade nor a second round of model calls follows.
    controller->hide([&] { completions.push_back("second"); });
    controller->show(LauncherPresentationRequest::Home{}); // dropped while hiding
    executor.runUntilIdle();
    EXPECT_EQ(animations.running(), std::vector{90ms});
    EXPECT_TRUE(panel().isVisible());
    // Completions wait for the end of the fade, not for the call or the executor turn.
    EXPECT_TRUE(completions.empty());

    animations.finishAll();
    EXPECT_FALSE(panel().isVisible());
    // The fade-out must not leave the window transparent for its next show.
    EXPECT_EQ(panel().opacity(), 1);
    EXPECT_EQ(hud.presentationGate().launcherPhase(), LauncherPhase::hidden);
    EXPECT_EQ(completions, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"handlePanelHidden", "stopMediaPlayback"}));

    // The show dropped earlier was not kept for later: the panel stays hidden until it is asked
    // for again.
    showAndSettle(LauncherPresentationRequest::Home{});
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(calls.back(), "present home");
}

TEST_F(LauncherPanelControllerTests, FreedMemoryIsReleasedOnlyOnceThePanelStaysHidden) {
    const auto delay = LauncherPanelController::memoryReleaseDelay;
    showAndSettle();
    controller->hide();
    settleHide();
    // Stops one millisecond short of the release, the tightest moment at which showing the panel
    // must still cancel it.
    executor.advance(delay - 1ms);
    controller->show(LauncherPresentationRequest::Standard{}); // shown again before the release
    executor.advance(delay);
    EXPECT_EQ(freedMemoryReleases, 0);

    // Ends the presentation begun above, so the hide that follows starts from a settled panel and
    // a full new delay.
    animations.finishAll();
    controller->hide();
    settleHide();
    executor.advance(delay);
    EXPECT_EQ(freedMemoryReleases, 1);
    // One release per hide: staying hidden for ten more delays does not repeat it.
    executor.advance(10 * delay);
    EXPECT_EQ(freedMemoryReleases, 1);
}

TEST_F(LauncherPanelControllerTests, HidingAHiddenLauncherCompletesAtOnce) {
    int completed = 0;
    controller->hide([&] { ++completed; });
    // No executor turn or animation is run, so the completion was called inside hide. No panel is
    // created just to be hidden either.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hud.presentationGate().launcherPhase(), LauncherPhase::hidden);
    EXPECT_EQ(controller->panel(), nullptr);
}

TEST_F(LauncherPanelControllerTests, ToggleHidesAShownPanelAndShowsAHiddenOne) {
    controller->toggle(LauncherPresentationRequest::Home{});
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(calls.back(), "present home");
    animations.finishAll();
    controller->toggle(LauncherPresentationRequest::Home{});
    settleHide();
    EXPECT_FALSE(panel().isVisible());
    // Closing by toggle is not a completed command, so the next presentation is not told to reset.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "requestResetOnNextPresentation"), 0);
}

TEST_F(LauncherPanelControllerTests, HidingDuringThePresentationKeepsTheFinalFrameAndSavesIt) {
    controller->show(LauncherPresentationRequest::Standard{});
    EXPECT_EQ(panel().frame(), placedOnMain); // mapped where it stays, never resized
    controller->hide();
    EXPECT_EQ(panel().frame(), placedOnMain);
    // Hiding in the middle of the presentation stores the frame at once, without waiting for the
    // animation that would otherwise have led to the save.
    EXPECT_EQ(defaults.stringValue("LauncherPanelFrame"), "{{375, 229}, {690, 545}}");
}

TEST_F(LauncherPanelControllerTests, ACompletedCommandResetsTheNextPresentationBeforeHiding) {
    showAndSettle();
    calls.clear();
    // Stands for the view reporting a finished command. The reset has to be requested before the
    // model hears that the panel is hidden.
    viewCompleted();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"requestResetOnNextPresentation", "handlePanelHidden", "stopMediaPlayback"}));
}

TEST_F(LauncherPanelControllerTests, RestoresTheSavedFrameOnlyWhileItIsOnAScreen) {
    struct Case {
        const char* name;
        ScreenRect saved;
        ScreenRect expected;
    };
    // A partly visible frame is kept: at x = 2200 only 240 of its 690 points lie on the side
    // screen, which ends at 2440. A frame starting at x = 5000 touches no screen and is replaced
    // by a centred one on the screen with the pointer: 1440 + (1000 - 690) / 2 = 1595.
    const std::vector<Case> cases = {
        {"on the main screen", {100, 100, 690, 545}, {100, 100, 690, 545}},
        {"half off the side screen", {2200, 100, 690, 545}, {2200, 100, 690, 545}},
        {"far off every screen", {5000, 100, 690, 545}, {1595, 143, 690, 545}}, // placed under the pointer
    };
    pointer = {1900, 300}; // on the side screen
    for (const auto& item : cases) {
        makeController();
        // Stored after the controller is built and before it shows, so the saved frame has to be
        // read at show time.
        defaults.setString("LauncherPanelFrame", rectangleString(item.saved));
        showAndSettle();
        EXPECT_EQ(panel().frame(), item.expected) << item.name;
    }
}

TEST_F(LauncherPanelControllerTests, MovesAreSavedOnlyOnceThePresentationHasEnded) {
    controller->show(LauncherPresentationRequest::Standard{});
    panel().setFrame({10, 10, 745, 588});
    QCoreApplication::processEvents();
    // Far more than the save delay passes, yet nothing is stored, because the presentation
    // animation has not been finished.
    executor.advance(1s);
    EXPECT_FALSE(defaults.contains("LauncherPanelFrame"));

    // The end of the presentation stores the placed frame, not the one set in the middle of it, as
    // the next check shows.
    animations.finishAll();
    panel().setFrame({20, 30, 690, 545});
    QCoreApplication::processEvents();
    EXPECT_EQ(defaults.stringValue("LauncherPanelFrame"), "{{375, 229}, {690, 545}}");
    // A move is saved only after 180 ms, so the old value is still there just before, and a drag
    // does not write at every step.
    executor.advance(180ms);
    EXPECT_EQ(defaults.stringValue("LauncherPanelFrame"), "{{20, 30}, {690, 545}}");
}

TEST_F(LauncherPanelControllerTests, KeysGoToActionShortcutsThenTheViewThenTheLauncher) {
    showAndSettle();
    const LauncherKeyPress down{LauncherKeyPress::NamedKey::arrowDown, {}, "", "", false};

    // First in line: when the model takes the press as a shortcut, neither the view's handler nor
    // the model's intent callback is asked.
    takesShortcuts = true;
    calls.clear();
    EXPECT_TRUE(controller->handleKeyEvent(down));
    EXPECT_EQ(calls, std::vector<std::string>{"shortcut"});

    takesShortcuts = false;
    // Second in line: the view's handler takes the move down, so no "intent" is recorded although
    // the shortcut was offered first.
    keyBridge->installHandler(
        [](const LauncherKeyIntent& intent) { return intent == LauncherKeyIntent(Intents::MoveSelection{1}); });
    calls.clear();
    EXPECT_TRUE(controller->handleKeyEvent(down));
    EXPECT_EQ(calls, std::vector<std::string>{"shortcut"});

    // Without a handler the press falls through to the model, which accepts a selection move.
    keyBridge->removeHandler();
    calls.clear();
    EXPECT_TRUE(controller->handleKeyEvent(down));
    EXPECT_EQ(calls, (std::vector<std::string>{"shortcut", "intent"}));
    const LauncherKeyPress home{LauncherKeyPress::NamedKey::home, {}, "", "", false};
    EXPECT_FALSE(controller->handleKeyEvent(home)); // no intent: the key goes on to the field

    // The launcher's own hide closes the panel without resetting the next presentation.
    calls.clear();
    // This callback was handed over with the intent a few lines up, so the press that reached the
    // model has to come before it. The exact list shows that no reset was requested.
    modelHide();
    EXPECT_EQ(calls, (std::vector<std::string>{"handlePanelHidden", "stopMediaPlayback"}));
}

TEST_F(LauncherPanelControllerTests, ConsumedKeyPressesNeverReachTheFocusedView) {
    showAndSettle();
    viewItem->forceActiveFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Sent to the window rather than the item, since the panel decides there what it lets through.
    // Down is turned into a selection move, which the model accepts, so the view never sees it.
    QCoreApplication::sendEvent(&panel(), &down);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&panel(), &letter);
    EXPECT_EQ(viewItem->keys, std::vector<int>{Qt::Key_A});
    // The letter was offered as a shortcut too, but it was not taken and has no intent, so it went
    // on to the focused view.
    EXPECT_EQ(calls.back(), "shortcut");
}

TEST_F(LauncherPanelControllerTests, CtrlBackspaceDeletesAWordInTheFieldAndOnlyShiftDeleteRemoves) {
    showAndSettle();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { text: \"quarterly report\" }", QUrl());
    const std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(field, nullptr) << component.errorString().toStdString();
    // Sets only the visual parent; the unique_ptr still owns the field. It is declared after the
    // engine and the component and so is destroyed before both.
    field->setParentItem(viewItem);
    field->forceActiveFocus();
    // The text is 16 characters long, so this puts the cursor at its end, and Ctrl+Backspace
    // removes "report" while leaving "quarterly " with its space.
    field->setProperty("cursorPosition", 16);
    calls.clear();

    QKeyEvent previousWord(QEvent::KeyPress, Qt::Key_Backspace, Qt::ControlModifier);
    QCoreApplication::sendEvent(&panel(), &previousWord);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("quarterly "));
    EXPECT_EQ(calls, std::vector<std::string>{"no shortcut"}); // no intent: nothing is removed
    EXPECT_TRUE(intents.empty());

    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&panel(), &remove);
    // Shift+Delete takes the full route: it is offered as a shortcut, declined, then passed on as
    // the Remove intent, which the model accepts, so the field keeps its text.
    EXPECT_EQ(calls, (std::vector<std::string>{"no shortcut", "shortcut", "intent"}));
    EXPECT_EQ(intents, std::vector<LauncherKeyIntent>{Intents::Remove{}});
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("quarterly "));
}

TEST_F(LauncherPanelControllerTests, LosingFocusToAnotherWindowHidesThePanel) {
    showAndSettle();
    panel().requestActivate();
    QCoreApplication::processEvents();
    // The panel has to be active first, or there would be no focus to lose and the test would
    // prove nothing.
    ASSERT_TRUE(panel().isActive());
    QWindow other;
    other.show();
    other.requestActivate();
    QCoreApplication::processEvents();
    // No hide was called here: the change of active window alone started the same dismissal, which
    // then needs the usual executor turn and fade to finish.
    EXPECT_EQ(hud.presentationGate().launcherPhase(), LauncherPhase::hiding);
    settleHide();
    EXPECT_FALSE(panel().isVisible());
}

} // namespace
