#pragma once

#include "Platform/Shell/StatusItem/KestrovaneStatusItem.hpp"

#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace kestrovane {

// The tray entry as a QSystemTrayIcon with a QMenu. A click on the icon opens the
// menu too, as on desktops whose tray only reports activation. Keys show in the
// menu's key column as written ("Shift+Super+V": Qt would name Super "Meta"); they
// are the global hot keys, not keys of the menu.
class QtStatusItem final : public KestrovaneStatusItem {
public:
    QtStatusItem();
    ~QtStatusItem() override;

    void configureButton(const std::optional<TemplateImage>& image, const std::string& toolTip) override;
    void setMenu(const std::string& title, std::vector<KestrovaneStatusMenuEntry> entries,
                 std::function<void()> menuWillOpen) override;
    void setStatusLineTitle(const std::string& title) override;
    void setKeyEquivalent(const std::string& entryTitle, const std::optional<std::string>& key) override;
    void detachMenu() override;
    [[nodiscard]] std::shared_ptr<const KestrovaneHUDAnchorView> button() const override { return button_; }

    [[nodiscard]] QMenu* menu() const { return menu_.get(); }

private:
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    std::unique_ptr<QMenu> menu_;
    QPointer<QAction> statusLine_;
    std::shared_ptr<const KestrovaneHUDAnchorView> button_;
};

} // namespace kestrovane
