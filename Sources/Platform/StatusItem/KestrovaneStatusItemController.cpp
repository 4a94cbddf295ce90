/*
 * Keeps at most one tray entry alive and ties its icon and menu to the callbacks given at
 * construction. install() finishes the entry before storing it in statusItem_, the member that
 * marks it as installed. remove() undoes this in order: the menu goes first, then the anchor, then
 * the entry itself. In between, opening the menu pulls the current hot key status into its status
 * line.
 */
#include "Platform/StatusItem/KestrovaneStatusItemController.hpp"

#include "KestrovaneImages/KestrovaneBrandMark.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

namespace kestrovane {

KestrovaneStatusItemController::KestrovaneStatusItemController(
    KestrovaneStatusBarClient statusBar, std::function<bool()> canSafelyStart,
    std::function<std::string()> launcherShortcutStatus, KestrovaneStatusItemActions actions,
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource)
    : statusBar_(std::move(statusBar)), canSafelyStart_(std::move(canSafelyStart)),
      launcherShortcutStatus_(std::move(launcherShortcutStatus)), actions_(std::move(actions)),
      hudAnchorSource_(std::move(hudAnchorSource)) {}

KestrovaneStatusItemController::~KestrovaneStatusItemController() = default;

void KestrovaneStatusItemController::install() {
    if (statusItem_ || !canSafelyStart_()) {
        return;
    }
    auto item = statusBar_.makeStatusItem();
    item->configureButton(KestrovaneFilledBrandMark::image(QSize(16, 16)), "Kestrovane");
    if (hudAnchorSource_) {
        hudAnchorSource_->setAnchorView(item->button());
    }
    // Both lambdas capture this, so the menu may call them only while the controller lives.
    item->setMenu(KestrovaneStatusMenu::title,
                  KestrovaneStatusMenu::entries(launcherShortcutStatus_(),
                                                [this]() -> const KestrovaneStatusItemActions& { return actions_; }),
                  [this] { refreshLauncherShortcutStatus(); });
    hasLauncherShortcutItem_ = true;
    statusItem_ = std::move(item);
}

void KestrovaneStatusItemController::remove() {
    if (!statusItem_) {
        return;
    }
    statusItem_->detachMenu();
    hasLauncherShortcutItem_ = false;
    // The anchor is cleared while the entry is still owned here, since button() is read from it.
    if (hudAnchorSource_) {
        hudAnchorSource_->clearAnchorView(statusItem_->button());
    }
    statusBar_.removeStatusItem(std::move(statusItem_));
}

void KestrovaneStatusItemController::refreshLauncherShortcutStatus() {
    if (statusItem_ && hasLauncherShortcutItem_) {
        statusItem_->setStatusLineTitle(launcherShortcutStatus_());
    }
}

} // namespace kestrovane
