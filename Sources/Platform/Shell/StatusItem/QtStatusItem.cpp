/*
 * Shows the tray entry with Qt: a QSystemTrayIcon, a QMenu built from the entry list and an anchor
 * view that reports where the icon is. Each QAction keeps its entry's bare title as data, because
 * the visible text may also hold a key; showKey() and setKeyEquivalent() both rely on that. Key
 * updates are dropped while no menu is set.
 */
#include "Platform/Shell/StatusItem/QtStatusItem.hpp"

#include "KestrovaneImages/TemplateImage.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDQtGeometry.hpp"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace kestrovane {
namespace {

// Shared with the heads-up display and so able to outlive the icon. The QPointer then turns null
// and the geometry is taken from an empty rectangle.
class TrayIconAnchorView final : public KestrovaneHUDAnchorView {
public:
    explicit TrayIconAnchorView(QSystemTrayIcon* trayIcon) : trayIcon_(trayIcon) {}
    [[nodiscard]] ScreenRect geometry() const override { return hudRect(trayIcon_ ? trayIcon_->geometry() : QRect()); }

private:
    QPointer<QSystemTrayIcon> trayIcon_;
};

// A menu draws what follows a tab in an entry's text in its key column.
void showKey(QAction& action, const std::optional<std::string>& key) {
    // Starting from the stored title keeps a second update from appending another key. "Open
    // Launcher" with "Ctrl+Space" is drawn in two columns; no key restores the bare title.
    const auto title = action.data().toString();
    action.setText(key ? title + QLatin1Char('\t') + QString::fromStdString(*key) : title);
}

} // namespace

QtStatusItem::QtStatusItem()
    : trayIcon_(std::make_unique<QSystemTrayIcon>()), button_(std::make_shared<TrayIconAnchorView>(trayIcon_.get())) {
    QObject::connect(trayIcon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is a plain click, for which Qt does not open the context menu itself. There is
        // no menu before setMenu() or after detachMenu().
        if (reason == QSystemTrayIcon::Trigger && menu_) {
            menu_->popup(QCursor::pos());
        }
    });
}

QtStatusItem::~QtStatusItem() {
    trayIcon_->hide();
}

void QtStatusItem::configureButton(const std::optional<TemplateImage>& image, const std::string& toolTip) {
    // Without an image the icon is left as it was, while the tooltip is still set.
    if (image) {
        // The tray draws on the desktop panel, whose text colour the theme knows.
        const auto colour = QGuiApplication::palette().color(QPalette::WindowText).rgba();
        trayIcon_->setIcon(QIcon(QPixmap::fromImage(image->tinted(colour))));
    }
    trayIcon_->setToolTip(QString::fromStdString(toolTip));
    // Shown only once it has an icon: an empty tray icon is refused and docks late.
    trayIcon_->show();
}

void QtStatusItem::setMenu(const std::string& title, std::vector<KestrovaneStatusMenuEntry> entries,
                           std::function<void()> menuWillOpen) {
    auto menu = std::make_unique<QMenu>(QString::fromStdString(title));
    for (auto& entry : entries) {
        if (entry.kind == KestrovaneStatusMenuEntry::Kind::separator) {
            menu->addSeparator();
            continue;
        }
        auto* action = menu->addAction(QString());
        // Must come before showKey(), which makes the visible text from this data.
        action->setData(QString::fromStdString(entry.title));
        showKey(*action, entry.keyEquivalent);
        action->setEnabled(entry.isEnabled);
        // Calling an empty std::function throws, so entries without an action are left
        // unconnected.
        if (entry.action) {
            QObject::connect(action, &QAction::triggered, [run = std::move(entry.action)] { run(); });
        }
        if (entry.kind == KestrovaneStatusMenuEntry::Kind::statusLine) {
            // Remembered so that setStatusLineTitle() can change this line without searching for
            // its title, which varies.
            statusLine_ = action;
        }
    }
    QObject::connect(menu.get(), &QMenu::aboutToShow, [run = std::move(menuWillOpen)] { run(); });
    // The icon does not own its menu; menu_ does. The icon is switched first, as the assignment
    // below destroys any earlier menu.
    trayIcon_->setContextMenu(menu.get());
    menu_ = std::move(menu);
}

void QtStatusItem::setStatusLineTitle(const std::string& title) {
    if (statusLine_) {
        statusLine_->setText(QString::fromStdString(title));
    }
}

void QtStatusItem::setKeyEquivalent(const std::string& entryTitle, const std::optional<std::string>& key) {
    if (!menu_) {
        return;
    }
    for (auto* action : menu_->actions()) {
        // Compares the stored title, since the visible text may end in a tab and a key.
        if (action->data().toString().toStdString() == entryTitle) {
            showKey(*action, key);
        }
    }
}

void QtStatusItem::detachMenu() {
    // The icon lets go of the menu before it is destroyed.
    trayIcon_->setContextMenu(nullptr);
    menu_.reset();
}

// Removing an item means destroying it; the destructor takes the icon out of the tray.
KestrovaneStatusBarClient KestrovaneStatusBarClient::live() {
    return {
        [] { return std::make_unique<QtStatusItem>(); },
        [](std::unique_ptr<KestrovaneStatusItem> item) { item.reset(); },
    };
}

bool KestrovaneStatusItemSafetyPolicy::canCreateStatusItem() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace kestrovane
