#pragma once

#include "Platform/StatusItem/KestrovaneStatusItem.hpp"
#include "Platform/StatusItem/KestrovaneStatusItemActions.hpp"

#include <functional>
#include <memory>
#include <string>

namespace kestrovane {

class KestrovaneHUDAnchorSource;

// Installs the tray entry with its menu, turns menu choices into the actions and
// tells the heads-up display where the icon is. Main thread only.
class KestrovaneStatusItemController {
public:
    KestrovaneStatusItemController(KestrovaneStatusBarClient statusBar, std::function<bool()> canSafelyStart,
                                   std::function<std::string()> launcherShortcutStatus,
                                   KestrovaneStatusItemActions actions,
                                   std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource);
    ~KestrovaneStatusItemController();
    KestrovaneStatusItemController(const KestrovaneStatusItemController&) = delete;
    KestrovaneStatusItemController& operator=(const KestrovaneStatusItemController&) = delete;

    // Creates the entry unless one is installed or the safety check refuses; a
    // refused install asks the check again next time.
    void install();
    void remove();
    [[nodiscard]] bool isInstalled() const { return statusItem_ != nullptr; }

    // Retitles the menu's status line with the launcher hot key's status as of now.
    void refreshLauncherShortcutStatus();

private:
    KestrovaneStatusBarClient statusBar_;
    std::function<bool()> canSafelyStart_;
    std::function<std::string()> launcherShortcutStatus_;
    KestrovaneStatusItemActions actions_;
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource_;
    std::unique_ptr<KestrovaneStatusItem> statusItem_;
    bool hasLauncherShortcutItem_ = false;
};

} // namespace kestrovane
