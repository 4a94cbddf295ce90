#include "KestrovaneViewToolkit/Loading/LauncherActivityRing.hpp"

#include "KestrovaneViewToolkit/LauncherPalette.hpp"
#include "KestrovaneViewToolkit/Loading/LoadingIndicatorMetrics.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kestrovane {
namespace {

constexpr qreal lineWidth = 2.2;

} // namespace

LauncherActivityRing::LauncherActivityRing(QQuickItem* parent)
    : QQuickPaintedItem(parent), startColor_(fadedColor(LauncherPalette::secondary(), 0.28)),
      endColor_(fadedColor(LauncherPalette::secondary(), 0.88)) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void LauncherActivityRing::setStartColor(const QColor& colour) {
    if (startColor_ != colour) {
        startColor_ = colour;
        Q_EMIT coloursChanged();
        update();
    }
}

void LauncherActivityRing::setEndColor(const QColor& colour) {
    if (endColor_ != colour) {
        endColor_ = colour;
        Q_EMIT coloursChanged();
        update();
    }
}

void LauncherActivityRing::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    if (side <= lineWidth) {
        return;
    }
    const QRectF circle = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                              .adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    // Qt measures angles counter-clockwise from three o'clock; the ring clockwise from the top.
    const auto arc = activityRingArc();
    QPainterPath path;
    path.arcMoveTo(circle, 90 - arc.startDegrees);
    path.arcTo(circle, 90 - arc.startDegrees, -(arc.endDegrees - arc.startDegrees));
    // A conical gradient runs counter-clockwise from its start: starting it at the top
    // makes the colour rise clockwise, with its seam in the gap.
    QConicalGradient gradient(circle.center(), 90);
    gradient.setColorAt(0, endColor_);
    gradient.setColorAt(1, startColor_);
    QPen pen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(path, pen);
}

} // namespace kestrovane
