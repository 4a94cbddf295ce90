#include "Platform/Setup/Onboarding/OnboardingSurfaceWindow.hpp"

#include "Platform/Windows/DesktopCompositing.hpp"

#include <QPainterPath>
#include <QRegion>

namespace kestrovane {

OnboardingSurfaceWindow::OnboardingSurfaceWindow(const QString& title, Qt::WindowFlags extraFlags, double cornerRadius,
                                                 std::function<void()> willClose)
    : cornerRadius_(cornerRadius), isShapedToCorners_(!isDesktopCompositingActive()), willClose_(std::move(willClose)) {
    setFlags(Qt::Window | Qt::FramelessWindowHint | extraFlags);
    setTitle(title);
    // Without a compositor the clear corners would show black: the window is opaque and
    // its shape is cut to the rounded content instead.
    if (isShapedToCorners_) {
        setColor(QColor::fromRgbF(0.09F, 0.09F, 0.106F));
        // On every size, those set before the window is shown too, and again as it is
        // shown, when its native window takes the shape.
        connect(this, &QWindow::widthChanged, this, &OnboardingSurfaceWindow::shapeToCorners);
        connect(this, &QWindow::heightChanged, this, &OnboardingSurfaceWindow::shapeToCorners);
        connect(this, &QWindow::visibleChanged, this, &OnboardingSurfaceWindow::shapeToCorners);
    } else {
        auto surface = format();
        surface.setAlphaBufferSize(8);
        setFormat(surface);
        setColor(Qt::transparent);
    }
}

void OnboardingSurfaceWindow::closeEvent(QCloseEvent* event) {
    QQuickWindow::closeEvent(event);
    if (willClose_) {
        willClose_();
    }
}

void OnboardingSurfaceWindow::shapeToCorners() {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size()), cornerRadius_, cornerRadius_);
    setMask(QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill));
}

} // namespace kestrovane
