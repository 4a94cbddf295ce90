/*
 * Shows, reuses and closes down one settings window. show() starts a refresh, takes the activation
 * lease, builds the window if needed and presents it; windowWillClose() undoes the lease and the
 * refresh's claim but leaves window and view in place for the next show().
 */
#include "Platform/Setup/Settings/SettingsWindowController.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "Platform/Setup/Settings/SettingsWindow.hpp"

#include <QQuickItem>
#include <QScreen>

namespace kestrovane {
namespace {

void centre(QWindow& window) {
    const auto* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    // The available geometry leaves out panels and docks where the platform reports them.
    auto frame = QRect(QPoint(), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.setPosition(frame.topLeft());
}

} // namespace

SettingsWindowController::SettingsWindowController(Dependencies dependencies)
    : activationCoordinator_(dependencies.activationCoordinator), reload_(std::move(dependencies.reload)),
      makeContent_(std::move(dependencies.makeContent)) {}

SettingsWindowController::~SettingsWindowController() {
    content_.reset(); // before the window it sits in
}

QWindow* SettingsWindowController::window() const {
    return settingsWindow_.get();
}

void SettingsWindowController::show() {
    assertMainThread();
    if (!activationTask_) {
        const auto generation = ++activationGeneration_;
        // Set before the call, so a completion that runs at once can still clear it.
        activationTask_ = true;
        reload_(weakFactory_.bind([generation](SettingsWindowController& self) {
            // A close raises the generation, so a late completion cannot clear a newer refresh's
            // flag: show takes 1, close makes it 2, the next show takes 3, and the completion of 1
            // finds 3 and does nothing.
            if (self.activationGeneration_ == generation) {
                self.activationTask_ = false;
            }
        }));
    }
    if (!activationLease_) {
        activationLease_ = activationCoordinator_.acquireRegularActivationLease();
    }
    if (!settingsWindow_) {
        makeWindow();
    }
    // A window already open stays where the user moved it; a reopened one is centred again.
    if (!settingsWindow_->isVisible()) {
        centre(*settingsWindow_);
        settingsWindow_->show();
    }
    activationCoordinator_.activateAndPresent(*settingsWindow_);
}

void SettingsWindowController::makeWindow() {
    settingsWindow_ = std::make_unique<SettingsWindow>(weakFactory_.bind(&SettingsWindowController::windowWillClose));
    content_ = makeContent_();
    if (content_) {
        auto* const contentItem = settingsWindow_->contentItem();
        // This sets only the visual parent; content_ remains the owner.
        content_->setParentItem(contentItem);
        content_->setSize(contentItem->size());
        // The signals fire on changes only, hence the setSize above. With the view as context
        // object, the connections end when it is destroyed.
        QObject::connect(contentItem, &QQuickItem::widthChanged, content_.get(),
                         [item = content_.get(), contentItem] { item->setWidth(contentItem->width()); });
        QObject::connect(contentItem, &QQuickItem::heightChanged, content_.get(),
                         [item = content_.get(), contentItem] { item->setHeight(contentItem->height()); });
    }
}

void SettingsWindowController::windowWillClose() {
    if (!settingsWindow_) {
        return;
    }
    activationCoordinator_.removePendingPresentationToken(*settingsWindow_);
    ++activationGeneration_;
    activationTask_ = false;
    if (activationLease_) {
        // The exchange empties the member before the release runs, so a show() in between takes a
        // lease of its own instead of counting on the one about to go.
        activationCoordinator_.windowPresentation().schedule(
            activationCoordinator_.releaseLeaseWeakly(*std::exchange(activationLease_, std::nullopt)));
    }
}

} // namespace kestrovane
