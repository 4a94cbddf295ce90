/*
 * Owns the tray entry between install() and remove(), which do nothing when the entry is already
 * in the state they lead to. Opening the menu runs refreshMenu(), which reads the texts again
 * through the supplied functions, and choosing an entry looks up actions_ at that moment. The
 * callbacks given to the item hold a plain pointer to this controller, so the item must not
 * outlive it.
 */
#include "Platform/Shell/StatusItem/KestrovaneStatusItemController.hpp"

#include "KestrovaneImages/KestrovaneBrandMark.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

namespace kestrovane {

KestrovaneStatusItemController::KestrovaneStatusItemController(
    KestrovaneStatusBarClient statusBar, std::function<bool()> canSafelyStart, MenuTexts menuTexts,
    KestrovaneStatusItemActions actions, std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource)
    : statusBar_(std::move(statusBar)), canSafelyStart_(std::move(canSafelyStart)), menuTexts_(std::move(menuTexts)),
      actions_(std::move(actions)), hudAnchorSource_(std::move(hudAnchorSource)) {}

KestrovaneStatusItemController::~KestrovaneStatusItemController() = default;

void KestrovaneStatusItemController::install() {
    if (statusItem_ || !canSafelyStart_()) {
        return;
    }
    auto item = statusBar_.makeStatusItem();
    item->configureButton(KestrovaneFilledBrandMark::image(QSize(16, 16)), "Kestrovane");
    // The anchor source is optional; without one the entry works alone.
    if (hudAnchorSource_) {
        hudAnchorSource_->setAnchorView(item->button());
    }
    item->setMenu(KestrovaneStatusMenu::title,
                  KestrovaneStatusMenu::entries(menuTexts_.launcherShortcutStatus(), key(menuTexts_.launcherShortcut),
                                                key(menuTexts_.clipboardHistoryShortcut),
                                                [this]() -> const KestrovaneStatusItemActions& { return actions_; }),
                  [this] { refreshMenu(); });
    hasLauncherShortcutItem_ = true;
    // Stored last, so isInstalled() turns true only once the icon and menu are set up.
    statusItem_ = std::move(item);
}

void KestrovaneStatusItemController::remove() {
    if (!statusItem_) {
        return;
    }
    statusItem_->detachMenu();
    hasLauncherShortcutItem_ = false;
    if (hudAnchorSource_) {
        // Needs the item's button, so it has to run before the item is moved away below. That move
        // leaves the member null, and install() can then create a new entry.
        hudAnchorSource_->clearAnchorView(statusItem_->button());
    }
    statusBar_.removeStatusItem(std::move(statusItem_));
}

void KestrovaneStatusItemController::refreshLauncherShortcutStatus() {
    if (statusItem_ && hasLauncherShortcutItem_) {
        statusItem_->setStatusLineTitle(menuTexts_.launcherShortcutStatus());
    }
}

std::optional<std::string> KestrovaneStatusItemController::key(const std::function<std::string()>& text) {
    auto key = text();
    // An empty text means there is no key to show, which clears the key column.
    return key.empty() ? std::nullopt : std::optional(std::move(key));
}

void KestrovaneStatusItemController::refreshMenu() {
    refreshLauncherShortcutStatus();
    if (statusItem_ && hasLauncherShortcutItem_) {
        // Entries are found by title, so these must be the same constants the menu was built from.
        statusItem_->setKeyEquivalent(KestrovaneStatusMenu::openLauncherTitle, key(menuTexts_.launcherShortcut));
        statusItem_->setKeyEquivalent(KestrovaneStatusMenu::clipboardHistoryTitle,
                                      key(menuTexts_.clipboardHistoryShortcut));
    }
}

} // namespace kestrovane
