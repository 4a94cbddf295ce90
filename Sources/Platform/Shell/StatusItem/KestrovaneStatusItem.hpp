#pragma once

#include "Platform/Shell/StatusItem/KestrovaneStatusMenu.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class KestrovaneHUDAnchorView;
struct TemplateImage;

// The application's entry in the desktop's system tray; live, a QSystemTrayIcon.
class KestrovaneStatusItem {
public:
    virtual ~KestrovaneStatusItem() = default;

    // The icon (none when its resource is missing) and its tooltip.
    virtual void configureButton(const std::optional<TemplateImage>& image, const std::string& toolTip) = 0;
    // `menuWillOpen` runs every time, just before the menu shows.
    virtual void setMenu(const std::string& title, std::vector<KestrovaneStatusMenuEntry> entries,
                         std::function<void()> menuWillOpen) = 0;
    virtual void setStatusLineTitle(const std::string& title) = 0;
    // Shows `key` (none: no key) beside the action entry titled `entryTitle`.
    virtual void setKeyEquivalent(const std::string& entryTitle, const std::optional<std::string>& key) = 0;
    virtual void detachMenu() = 0;
    // Where the icon is, for the heads-up display to hang under.
    [[nodiscard]] virtual std::shared_ptr<const KestrovaneHUDAnchorView> button() const = 0;
};

// Creates and removes tray entries.
struct KestrovaneStatusBarClient {
    std::function<std::unique_ptr<KestrovaneStatusItem>()> makeStatusItem;
    std::function<void(std::unique_ptr<KestrovaneStatusItem>)> removeStatusItem;

    [[nodiscard]] static KestrovaneStatusBarClient live();
};

// Whether a tray entry can be created: only when the desktop runs a system tray.
struct KestrovaneStatusItemSafetyPolicy {
    [[nodiscard]] static bool canCreateStatusItem();
};

} // namespace kestrovane
