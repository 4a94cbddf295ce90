/*
 * Runs the onboarding window from request to completion. Showing takes an activation lease, builds
 * the window and its view if there is none, then places and presents it. Finish and skip go
 * through `complete`, which notes the outcome in `pendingCompletion_` before closing;
 * `windowWillClose` does the teardown for them and for a close from outside, and finds no outcome
 * noted in the latter case. A null `window_` marks the closed state and stops a second teardown.
 */
#include "Platform/Setup/Onboarding/OnboardingWindowController.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "Platform/Setup/Onboarding/OnboardingWindow.hpp"
#include "Platform/Setup/Onboarding/OnboardingWindowPlacement.hpp"

#include <QCursor>
#include <QQuickItem>

namespace kestrovane {

OnboardingScreenClient OnboardingScreenClient::live() {
    return {.screens = OnboardingWindowPlacement::currentScreens, .pointerLocation = [] { return QCursor::pos(); }};
}

void OnboardingWindowController::DeferredDelete::operator()(QObject* object) const {
    // The window may be closing from inside its own event handler.
    object->deleteLater();
}

OnboardingWindowController::OnboardingWindowController(Dependencies dependencies)
    : activationCoordinator_(dependencies.activationCoordinator), state_(std::move(dependencies.state)),
      permissions_(std::move(dependencies.permissions)), mediaAccess_(std::move(dependencies.mediaAccess)),
      onRefreshIndex_(std::move(dependencies.onRefreshIndex)), onComplete_(std::move(dependencies.onComplete)),
      makeContent_(std::move(dependencies.makeContent)), screens_(std::move(dependencies.screens)) {}

OnboardingWindowController::~OnboardingWindowController() {
    content_.root.reset(); // before the window it sits in
    // Deleted at once, not through `DeferredDelete`: a posted deletion needs an event loop that
    // still runs.
    delete window_.release();
}

QWindow* OnboardingWindowController::window() const {
    return window_.get();
}

void OnboardingWindowController::show() {
    assertMainThread();
    // An open window already holds its lease; closing empties the optional, so the next show takes
    // a new one.
    if (!activationLease_) {
        activationLease_ = activationCoordinator_.acquireRegularActivationLease();
    }
    if (!window_) {
        makeWindow();
    }
    if (!window_->isVisible()) {
        positionWindow();
        window_->show();
        // Called only when the window goes from hidden to visible, so bringing an open window
        // forward does not repeat it.
        if (content_.appeared) {
            content_.appeared();
        }
    }
    activationCoordinator_.activateAndPresent(*window_);
}

void OnboardingWindowController::makeWindow() {
    const auto& weak = weakFactory_;
    window_.reset(new OnboardingWindow(weak.bind(&OnboardingWindowController::windowWillClose)));
    content_ = makeContent_({
        .permissions = permissions_,
        .mediaAccess = mediaAccess_,
        .onRefreshIndex = onRefreshIndex_,
        .onFinish = weak.bind(&OnboardingWindowController::complete, true),
        .onSkip = weak.bind(&OnboardingWindowController::complete, false),
    });
    if (content_.root) {
        // This sets the visual parent only. `content_.root` still owns the item, which is why
        // teardown disposes of it separately from the window.
        content_.root->setParentItem(window_->contentItem());
        content_.root->setSize(QSizeF(OnboardingWindow::width, OnboardingWindow::height));
    }
}

void OnboardingWindowController::positionWindow() {
    const auto origin = OnboardingWindowPlacement::origin(screens_.screens(), screens_.pointerLocation(),
                                                          QSize(OnboardingWindow::width, OnboardingWindow::height));
    // Without a screen there is no origin, and the window keeps the position it has.
    if (origin) {
        window_->setPosition(*origin);
    }
}

void OnboardingWindowController::complete(bool didFinish) {
    state_.markCompleted();
    // Set before `close()`, which can run `windowWillClose` inside the call; with no value there,
    // a finish would be recorded as a skip.
    pendingCompletion_ = didFinish;
    if (window_) {
        window_->close();
        if (window_) { // a window never mapped closes without telling
            windowWillClose();
        }
        return;
    }
    // With no window there is no teardown to consume the value. Left set, it would pass for the
    // outcome of the next window's close.
    pendingCompletion_.reset();
    onComplete_(didFinish);
}

void OnboardingWindowController::windowWillClose() {
    if (!window_) {
        return;
    }
    // Closed by the window manager: the tray would be left with nothing running, so it counts as skipping.
    if (!pendingCompletion_) {
        state_.markCompleted();
        pendingCompletion_ = false;
    }
    activationCoordinator_.removePendingPresentationToken(*window_);
    if (content_.disappeared) {
        content_.disappeared();
    }
    // The close may come from one of the view's own handlers (skip), which must return first.
    if (content_.root) {
        // Ownership passes to the event loop, so clearing `content_` below does not delete the
        // item while its handler is still running.
        content_.root.release()->deleteLater();
    }
    content_ = {};
    // Empties the pointer now and deletes the window later, so `complete` sees after `close()`
    // that teardown has been done.
    window_.reset();
    if (activationLease_) {
        // Scheduled ahead of the completion below; the exchange leaves the optional empty for the
        // next `show`.
        activationCoordinator_.windowPresentation().schedule(
            activationCoordinator_.releaseLeaseWeakly(*std::exchange(activationLease_, std::nullopt)));
    }
    if (pendingCompletion_) {
        activationCoordinator_.windowPresentation().schedule(
            weakFactory_.bind([didFinish = *std::exchange(pendingCompletion_, std::nullopt)](
                                  OnboardingWindowController& self) { self.onComplete_(didFinish); }));
    }
}

} // namespace kestrovane
