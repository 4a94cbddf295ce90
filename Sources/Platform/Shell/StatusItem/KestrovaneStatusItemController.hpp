#pragma once

#include "Platform/Shell/StatusItem/KestrovaneStatusItem.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItemActions.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class KestrovaneHUDAnchorSource;

// Installs the tray entry with its menu, turns menu choices into the actions and
// tells the heads-up display where the icon is. Main thread only.
class KestrovaneStatusItemController {
public:
    // What the menu shows that changes while the application runs; each is read
    // again every time the menu opens.
    struct MenuTexts {
        // The launcher hot key's status line.
        std::function<std::string()> launcherShortcutStatus;
        // The clipboard-history hot key beside its entry; empty while it is not ours.
        std::function<std::string()> clipboardHistoryShortcut;
        // The launcher hot key beside "Open Launcher"; empty while it is not ours.
        std::function<std::string()> launcherShortcut;
    };

    KestrovaneStatusItemController(KestrovaneStatusBarClient statusBar, std::function<bool()> canSafelyStart,
                                   MenuTexts menuTexts, KestrovaneStatusItemActions actions,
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
    [[nodiscard]] static std::optional<std::string> key(const std::function<std::string()>& text);
    void refreshMenu();

    KestrovaneStatusBarClient statusBar_;
    std::function<bool()> canSafelyStart_;
    MenuTexts menuTexts_;
    KestrovaneStatusItemActions actions_;
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource_;
    std::unique_ptr<KestrovaneStatusItem> statusItem_;
    bool hasLauncherShortcutItem_ = false;
};

} // namespace kestrovane
