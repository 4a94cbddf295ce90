/*
 * Builds the setup panel with its model and content, and takes them apart again in an order that
 * survives being called from within them. The pieces report back through weakly bound callbacks:
 * model changes lead to resizeToStage(), and closing by whatever route ends in windowWillClose().
 * A non-null window_ is what marks the setup as open, and both show() and the closing path test it
 * first.
 */
#include "Platform/Setup/Onboarding/ShortcutSetupWindowController.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "OnboardingFeature/ShortcutSetupModel.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupPanel.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupPanelGeometry.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

namespace kestrovane {

void ShortcutSetupWindowController::DeferredDelete::operator()(QObject* object) const {
    // The panel may be closing from inside its own event handler.
    object->deleteLater();
}

ShortcutSetupWindowController::ShortcutSetupWindowController(Dependencies dependencies)
    : client_(std::move(dependencies.client)), guidance_(dependencies.guidance), activation_(dependencies.activation),
      makeContent_(std::move(dependencies.makeContent)), availableGeometry_(std::move(dependencies.availableGeometry)) {
}

ShortcutSetupWindowController::~ShortcutSetupWindowController() {
    if (model_) {
        model_->stop();
    }
    content_.reset(); // before the window it sits in
    // Deleted at once, bypassing DeferredDelete, because deleteLater() needs an event loop that
    // may no longer run. release() has already emptied window_, so a close reported during the
    // deletion returns early.
    delete window_.release();
}

std::optional<QRect> ShortcutSetupWindowController::liveAvailableGeometry(QPoint point) {
    const auto* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? std::optional(screen->availableGeometry()) : std::nullopt;
}

QWindow* ShortcutSetupWindowController::window() const {
    return window_.get();
}

void ShortcutSetupWindowController::show() {
    assertMainThread();
    // An open panel keeps its model and current page; it is only brought forward.
    if (window_) {
        activation_.activateAndPresent(*window_);
        return;
    }
    lease_ = activation_.acquireRegularActivationLease();
    const auto& weak = weakFactory_;
    model_ = std::make_shared<ShortcutSetupModel>(client_, weak.bind(&ShortcutSetupWindowController::close));
    const auto size = preferredSize(model_->stage());
    window_.reset(new ShortcutSetupPanel(weak.bind(&ShortcutSetupWindowController::windowWillClose)));
    window_->resize(size.width, size.height);
    guidance_.attachWindow(window_.get());
    content_ = makeContent_(model_, weak.bind(&ShortcutSetupWindowController::close));
    if (content_) {
        content_->setParentItem(window_->contentItem());
        content_->setSize(QSizeF(size.width, size.height));
    }
    // The first page needs no resize: only later stages change the size.
    modelChanges_ = model_->changed().connect(weak.bind(&ShortcutSetupWindowController::resizeToStage));
    // Chooses the screen under the pointer, and before show(), so the panel does not appear
    // elsewhere and then jump.
    if (const auto available = availableGeometry_(QCursor::pos())) {
        window_->setGeometry(ShortcutSetupPanelGeometry::centred(window_->size(), *available));
    }
    window_->show();
    model_->start();
    activation_.activateAndPresent(*window_);
}

void ShortcutSetupWindowController::resizeToStage() {
    if (!window_ || !model_) {
        return;
    }
    const auto size = preferredSize(model_->stage());
    const QSize target(size.width, size.height);
    // The model also signals changes that keep the size; returning here leaves the panel untouched
    // for those.
    if (window_->size() == target) {
        return;
    }
    const auto frame = window_->geometry();
    // The screen is chosen by the panel's centre, so a panel dragged to another screen is kept
    // inside that one.
    window_->setGeometry(ShortcutSetupPanelGeometry::resized(frame, target, availableGeometry_(frame.center())));
    if (content_) {
        content_->setSize(QSizeF(target));
    }
}

void ShortcutSetupWindowController::close() {
    if (!window_) {
        return;
    }
    window_->close();
    if (window_) { // a panel never mapped closes without telling
        windowWillClose();
    }
}

// Runs once per opening: the early return covers a second call, as when close() and the panel both
// report the same closing. The guidance loop stops before its panel is cleared, and whatever needs
// *window_ must come before the reset.
void ShortcutSetupWindowController::windowWillClose() {
    if (!window_) {
        return;
    }
    if (model_) {
        model_->stop();
    }
    guidance_.stop();
    guidance_.attachWindow(nullptr);
    modelChanges_.disconnect();
    // The close may come from inside the model (its completion): it goes a turn later.
    activation_.windowPresentation().schedule([model = std::exchange(model_, nullptr)] {});
    activation_.removePendingPresentationToken(*window_);
    // The close may come from one of the view's own handlers, which must return first.
    if (content_) {
        content_.release()->deleteLater();
    }
    // window() answers null at once, though the panel itself lives until its deferred deletion.
    window_.reset();
    if (lease_) {
        activation_.windowPresentation().schedule(activation_.releaseLeaseWeakly(*std::exchange(lease_, std::nullopt)));
    }
}

} // namespace kestrovane
