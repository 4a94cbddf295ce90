/*
 * Paints the shutter cover with its opening and blade seams. A changed progress asks for a
 * repaint, and paint() then takes the aperture and the seams from the shutter geometry for the
 * item's current size, keeping nothing between paints. The cover is filled before the seams, which
 * it would otherwise hide.
 */
#include "LauncherFeature/Views/Camera/LauncherCameraShutterShape.hpp"

#include "LauncherFeature/Camera/LauncherCameraShutterGeometry.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kestrovane {
namespace {

const QColor shutterColour(30, 30, 32);
// An opacity of 0.94 gives an alpha of 240 out of 255.
const QColor seamColour(0, 0, 0, qRound(0.94 * 255));

} // namespace

LauncherCameraShutterShape::LauncherCameraShutterShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void LauncherCameraShutterShape::setProgress(qreal progress) {
    // The comparison is relative: when one side is 0, only an exact 0 counts as equal, so even a
    // tiny step away from 0 repaints.
    if (qFuzzyCompare(progress, progress_)) {
        return;
    }
    progress_ = progress;
    update();
    Q_EMIT progressChanged();
}

void LauncherCameraShutterShape::paint(QPainter* painter) {
    const SceneRect rect{0, 0, width(), height()};
    QPolygonF aperture;
    for (const auto& point : LauncherCameraShutterGeometry::aperturePoints(rect, progress_)) {
        aperture << QPointF(point.x, point.y);
    }
    QPainterPath mask;
    // Points inside the aperture lie in both the rectangle and the polygon, and the odd-even rule
    // leaves such points unfilled, which makes the hole.
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(boundingRect());
    mask.addPolygon(aperture);
    mask.closeSubpath();

    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(mask, shutterColour);
    // Clipping to the same path keeps the seams out of the aperture.
    painter->setClipPath(mask);
    QPen seam(seamColour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    seam.setMiterLimit(10);
    painter->setPen(seam);
    for (const auto& segment : LauncherCameraShutterGeometry::seamSegments(rect, progress_)) {
        painter->drawLine(QPointF(segment.start.x, segment.start.y), QPointF(segment.end.x, segment.end.y));
    }
}

} // namespace kestrovane
