/*
 * Shows and hides the launcher's one panel, built when first needed and then kept, and routes its
 * key presses. Showing settles a frame and animates the panel to it. Hiding goes in stages: the
 * view prepares, the panel fades, then the window is hidden and the waiting completions run.
 * hideAnimationID_ is set throughout those stages; meanwhile show returns early and a further hide
 * only queues its completion. The public entry points must be called on the main thread.
 */
#include "Platform/Shell/Panel/LauncherPanelController.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Diagnostics/KestrovaneTelemetry.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"
#include "LauncherFeature/Panel/LauncherKeyEventTranslation.hpp"
#include "LauncherFeature/Panel/LauncherKeyPress.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/QtLauncherKeyPress.hpp"

#include <QPointer>
#include <QQuickItem>

namespace kestrovane {

// The other members are built from dependencies_, since the parameter has already been moved from.
LauncherPanelController::LauncherPanelController(LauncherPanelControllerDependencies dependencies)
    : dependencies_(std::move(dependencies)),
      frameRepository_(dependencies_.defaults, dependencies_.placementPolicy.preferredSize),
      framePersistence_(frameRepository_, dependencies_.main), presentationAnimator_(dependencies_.animations) {}

LauncherPanelController::~LauncherPanelController() = default;

void LauncherPanelController::show(const LauncherPresentationRequest& request, LauncherPanelOpening opening) {
    assertMainThread();
    const bool opensClipboardHistory = opening == LauncherPanelOpening::clipboardHistory;
    auto& store = dependencies_.store;
    if (panel_ && panel_->isVisible()) {
        // A visible panel is not presented again. Clipboard history opens in it only from the root
        // command list, so anything else the user has open stays.
        if (opensClipboardHistory && store.isRootCommandListActive()) {
            store.openClipboardHistory();
        }
        return;
    }
    // A request during a hide is dropped, not queued. Both conditions are cleared before the
    // completions run, so a completion may itself call show.
    if (!pendingHideCompletions_.empty() || hideAnimationID_) {
        return;
    }
    // Calls off the release scheduled by the last hide, which would otherwise run while the panel
    // is in use.
    memoryRelease_.cancel();
    // Tracks showing, not building: preparePanel may have built the panel already, yet its first
    // showing must still load the saved frame.
    const bool isFirstShowing = !std::exchange(panelWasShown_, true);
    std::optional<KestrovaneTelemetry::IntervalToken> firstPresentation;
    if (isFirstShowing) {
        firstPresentation = KestrovaneTelemetry::beginInterval(
            KestrovaneTelemetry::PerformanceInterval::firstPresentation, dependencies_.clock);
    }
    auto& panel = panel_ ? *panel_ : makePanel();

    store.startMediaPolling();
    if (opensClipboardHistory) {
        store.presentClipboardHistory();
    } else {
        store.handlePresentationRequest(request);
    }

    restoreFrame(panel, isFirstShowing);
    // Read before the animator prepares the panel, because the presentation resizes the window and
    // a later reading could return a passing size.
    const auto finalFrame = panel.frame();
    presentationAnimator_.prepareForPresentation(panel, finalFrame);
    panel.setOpacity(1);
    dependencies_.hud.launcherDidBecomeVisible();
    lifecycleBridge_->presented();
    dependencies_.activationCoordinator.presentWithoutActivation(panel);
    panel.requestActivation(dependencies_.activationTimestamp());

    if (firstPresentation) {
        KestrovaneTelemetry::endInterval(*firstPresentation, dependencies_.clock);
    }
    presentationAnimator_.animatePresentation(panel, finalFrame,
                                              weakFactory_.bind(&LauncherPanelController::saveFrameAfterPresentation));
}

void LauncherPanelController::toggle(const LauncherPresentationRequest& request) {
    assertMainThread();
    if (panel_ && panel_->isVisible()) {
        hide();
    } else {
        show(request);
    }
}

// The completion runs at once if the panel is not visible, otherwise after the fade. Two calls
// during one hide share a single fade, and their completions run in the order they were queued.
void LauncherPanelController::hide(OnceCallable<void()> completion) {
    assertMainThread();
    if (completion) {
        pendingHideCompletions_.push_back(std::move(completion));
    }
    if (!panel_ || !panel_->isVisible()) {
        dependencies_.hud.launcherDidHide();
        runPendingHideCompletions();
        return;
    }
    if (hideAnimationID_) {
        return;
    }
    // Each hide gets its own number. A late callback from hide 1 no longer matches once hide 2 is
    // current, so animateHide and finishHide ignore it.
    const auto hideID = ++lastHideID_;
    hideAnimationID_ = hideID;
    dependencies_.hud.launcherWillHide();
    presentationAnimator_.cancelPresentation(*panel_);
    framePersistence_.cancel();
    frameRepository_.save(panel_->frame());
    dependencies_.store.handlePanelHidden();
    dependencies_.store.stopMediaPlayback();
    lifecycleBridge_->prepareForDismissal(
        weakFactory_.bind([hideID](LauncherPanelController& self) { self.animateHide(hideID); }));
}

void LauncherPanelController::preparePanel() {
    assertMainThread();
    if (!panel_) {
        makePanel();
    }
}

// Offers the press to the action shortcuts, then to the view's bridge, then to the store; the
// first to take it ends the search. False makes the panel pass the key on to the focused item.
bool LauncherPanelController::handleKeyEvent(const LauncherKeyPress& press) {
    assertMainThread();
    auto& store = dependencies_.store;
    const auto completed = weakFactory_.bind(&LauncherPanelController::handleCommandCompleted);
    if (store.performActionShortcut(LauncherKeyEventTranslation::shortcutCandidates(press), press.isRepeat,
                                    completed)) {
        return true;
    }
    const auto intent = LauncherKeyEventTranslation::keyIntent(press);
    if (!intent) {
        return false;
    }
    if (keyBridge_ && keyBridge_->handle(*intent)) {
        return true;
    }
    // The store gets two ways to close: this one only hides, while completed also asks for a reset
    // at the next presentation.
    const auto plainHide = weakFactory_.bind([](LauncherPanelController& self) { self.hide(); });
    return store.handleKeyIntent(*intent, plainHide, completed);
}

void LauncherPanelController::handleCommandCompleted() {
    assertMainThread();
    dependencies_.store.requestResetOnNextPresentation();
    hide();
}

LauncherPanel& LauncherPanelController::makePanel() {
    const auto startedAt = dependencies_.clock.monotonicNanoseconds();
    // Both bridges must exist before the view is made, as its factory takes references to them.
    keyBridge_ = std::make_unique<LauncherViewKeyBridge>();
    lifecycleBridge_ = std::make_unique<LauncherViewLifecycleBridge>(dependencies_.main);
    const auto preferredSize = dependencies_.placementPolicy.preferredSize;
    panel_ = std::make_unique<LauncherPanel>(preferredSize);
    panel_->setHostedItem(dependencies_.makeLauncherView(
        *keyBridge_, *lifecycleBridge_, weakFactory_.bind(&LauncherPanelController::handleCommandCompleted)));
    panel_->setFrame({0, 0, preferredSize.width, preferredSize.height});
    panel_->setOnResignKey(weakFactory_.bind([](LauncherPanelController& self) { self.hide(); }));
    // Attached after setFrame, so that setting the provisional frame at 0, 0 does not itself call
    // the handler.
    panel_->setOnFrameChanged(weakFactory_.bind(&LauncherPanelController::frameDidChange));
    // Holds a weak reference, not this: once the controller is gone, a press counts as unhandled.
    panel_->setKeyHandler([target = weakFactory_.reference()](const QKeyEvent& event) {
        auto* const self = target.get();
        return self && self->handleKeyEvent(launcherKeyPress(event));
    });
    // Building the panel's QML is the largest single cost of start-up.
    KestrovaneTelemetry::recordDuration("launcher.panel.prepare", startedAt, {}, std::nullopt, false,
                                        dependencies_.clock);
    return *panel_;
}

// The first showing tries the stored frame; later ones keep the panel where it is. Either way, a
// frame that fails the on-screen test, say after a monitor was unplugged, is replaced by a newly
// placed one.
void LauncherPanelController::restoreFrame(LauncherPanel& panel, bool isFirstShowing) {
    const auto screens = dependencies_.screens.screens();
    if (!isFirstShowing) {
        if (!LauncherPanelPlacement::isFrameOnScreen(panel.frame(), screens)) {
            placePanel(panel);
        }
        return;
    }
    const auto saved = frameRepository_.load();
    if (saved && LauncherPanelPlacement::isFrameOnScreen(*saved, screens)) {
        panel.setFrame(*saved);
    } else {
        placePanel(panel);
    }
}

void LauncherPanelController::placePanel(LauncherPanel& panel) {
    const auto visibleFrame = LauncherPanelPlacement::visibleFrameForPlacement(dependencies_.screens.screens(),
                                                                               dependencies_.screens.pointerLocation());
    panel.setFrame(dependencies_.placementPolicy.placedFrame(visibleFrame));
}

void LauncherPanelController::saveFrameAfterPresentation(const ScreenRect& frame) {
    // Drops any save still pending, so that an older frame cannot replace this one afterwards.
    framePersistence_.cancel();
    frameRepository_.save(frame);
}

void LauncherPanelController::frameDidChange() {
    if (presentationAnimator_.isPresenting() || !panel_) {
        return; // the presentation itself resizes the window
    }
    // An empty frame is not passed on, which leaves the last usable one stored.
    if (const auto frame = panel_->frame(); !frame.isEmpty()) {
        framePersistence_.frameDidChange(frame);
    }
}

void LauncherPanelController::animateHide(std::uint64_t hideID) {
    if (hideAnimationID_ != hideID || !panel_) {
        return;
    }
    panel_->endTextEditing();
    // Opacity is the complement of progress: at 0.25 the panel is 75 % opaque. The QPointer turns
    // a step that arrives after the panel's destruction into a no-op.
    fadeOut_.reset(dependencies_.animations.run(
        fadeOutDuration, PanelAnimationClient::CubicBezier{0, 0, 0.58, 1},
        [panel = QPointer<LauncherPanel>(panel_.get())](double progress) {
            if (panel) {
                panel->setOpacity(1 - progress);
            }
        },
        weakFactory_.bind([hideID](LauncherPanelController& self) { self.finishHide(hideID); })));
}

void LauncherPanelController::finishHide(std::uint64_t hideID) {
    if (hideAnimationID_ != hideID || !panel_) {
        return;
    }
    panel_->hide();
    dependencies_.hud.launcherDidHide();
    // Restored only once the window is hidden; done earlier, the faded panel would flash up again.
    panel_->setOpacity(1);
    hideAnimationID_.reset();
    // Not at once: a panel shown again right away should not wait for it.
    memoryRelease_.reset(dependencies_.main.postAfter(memoryReleaseDelay, dependencies_.releaseFreedMemory));
    runPendingHideCompletions();
}

void LauncherPanelController::runPendingHideCompletions() {
    // The list is swapped out first, so a completion that calls hide adds to a fresh list and does
    // not disturb the loop.
    auto completions = std::exchange(pendingHideCompletions_, {});
    for (auto& completion : completions) {
        completion();
    }
}

} // namespace kestrovane
