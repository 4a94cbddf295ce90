#include "Platform/Shell/Panel/LauncherPanel.hpp"

#include "Platform/Shell/Panel/LauncherPanelCoordinates.hpp"
#include "Platform/Shell/Panel/X11PanelWindow.hpp"
#include "Platform/Windows/GlassSurfaceWindowShape.hpp"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>

namespace kestrovane {
namespace {

// Fills the window behind the launcher view and starts a window-manager move on a
// press the view leaves alone, so the panel is dragged by its background.
class LauncherPanelBackground final : public QQuickItem {
public:
    explicit LauncherPanelBackground(QQuickItem* parent) : QQuickItem(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (auto* panel = qobject_cast<LauncherPanel*>(window())) {
            panel->moveWithPointer();
        }
    }
};

bool isInsidePopup(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem")) {
            return true;
        }
    }
    return false;
}

QRectF mainScreenGeometry() {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? QRectF(screen->geometry()) : QRectF();
}

} // namespace

LauncherPanel::LauncherPanel(ScreenSize contentSize) {
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("Kestrovane"));
    resize(QSize(qRound(contentSize.width), qRound(contentSize.height)));

    shape_ = new GlassSurfaceWindowShape(*this);
    background_ = new LauncherPanelBackground(contentItem());
    background_->setZ(-1);

    connect(this, &QWindow::activeChanged, this, [this] {
        if (isActive()) {
            isMovingWithPointer_ = false;
            return;
        }
        // A hidden panel losing focus is already gone; a panel being dragged only lends
        // the keyboard to the window manager until the drag ends.
        if (isVisible() && !isMovingWithPointer_ && !isResignKeySuspended() && onResignKey_) {
            onResignKey_();
        }
    });
    layoutContent();
}

LauncherPanel::~LauncherPanel() = default;

void LauncherPanel::setHostedItem(std::unique_ptr<QQuickItem> item) {
    delete hostedItem_;
    hostedItem_ = item.release();
    if (hostedItem_) {
        hostedItem_->setParent(this);
        hostedItem_->setParentItem(contentItem());
        hostedItem_->setTransformOrigin(QQuickItem::Center);
    }
    layoutContent();
}

ScreenRect LauncherPanel::frame() const {
    return LauncherPanelCoordinates::fromQt(QRectF(geometry()), mainScreenGeometry());
}

void LauncherPanel::setFrame(const ScreenRect& frame) {
    setGeometry(LauncherPanelCoordinates::toQt(frame, mainScreenGeometry()).toRect());
    layoutContent();
}

void LauncherPanel::requestActivation(std::optional<std::uint32_t> userTimestamp) {
    X11PanelWindow::requestActivation(*this, userTimestamp);
}

void LauncherPanel::takeKeyboardBackFrom(const QWindow& holder) {
    if (holder.isActive() && X11PanelWindow::focus(*this)) {
        return;
    }
    requestActivation(std::nullopt);
}

void LauncherPanel::moveWithPointer() {
    isMovingWithPointer_ = startSystemMove();
}

void LauncherPanel::endTextEditing() {
    auto* inputMethod = QGuiApplication::inputMethod();
    inputMethod->reset();
    if (auto* focused = activeFocusItem(); focused && focused != contentItem()) {
        focused->setFocus(false);
    }
    inputMethod->hide();
}

void LauncherPanel::keyPressEvent(QKeyEvent* event) {
    // An open popup of the panel's own (a form's menu, its date picker) takes its keys
    // first: the arrows, Return and Escape work the popup, not the launcher.
    if (isInsidePopup(activeFocusItem())) {
        QQuickWindow::keyPressEvent(event);
        if (event->isAccepted()) {
            return;
        }
    }
    if (keyHandler_ && keyHandler_(*event)) {
        event->accept();
        return;
    }
    QQuickWindow::keyPressEvent(event);
}

void LauncherPanel::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, where the desktop hints and the shape must already be in place,
    // and while the window the user came from is still the active one.
    previousApplicationProcess_ = X11PanelWindow::activeWindowProcess();
    if (previousApplicationProcess_ == static_cast<std::int32_t>(QGuiApplication::applicationPid())) {
        previousApplicationProcess_.reset();
    }
    X11PanelWindow::applyDesktopHints(*this);
    shape_->refresh();
    QQuickWindow::showEvent(event);
}

void LauncherPanel::resizeEvent(QResizeEvent* event) {
    QQuickWindow::resizeEvent(event);
    layoutContent();
    if (onFrameChanged_) {
        onFrameChanged_();
    }
}

void LauncherPanel::moveEvent(QMoveEvent* event) {
    QQuickWindow::moveEvent(event);
    if (onFrameChanged_) {
        onFrameChanged_();
    }
}

void LauncherPanel::layoutContent() {
    const QSizeF bounds(width(), height());
    background_->setSize(bounds);
    if (hostedItem_) {
        hostedItem_->setSize(bounds);
    }
}

} // namespace kestrovane
