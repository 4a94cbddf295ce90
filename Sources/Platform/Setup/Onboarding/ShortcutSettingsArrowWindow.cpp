/*
 * Draws an arrow and a rounded frame over the desktop, each as a dark wider stroke under a pink
 * one. `setShapes` stores the two rectangles, and `arrowPaths` turns them into window pixels both
 * for painting and for the window's mask, so the two agree. The paths depend on the window's
 * height, so the mask is cut again on every resize as well as on new shapes. With a compositor
 * there is no mask, and transparency does its work.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsArrowWindow.hpp"

#include "KestrovaneViewToolkit/LauncherPalette.hpp"
#include "OnboardingFeature/ShortcutSettingsCalloutGeometry.hpp"
#include "Platform/Windows/DesktopCompositing.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

namespace kestrovane {
namespace {

namespace Geometry = ShortcutSettingsCalloutGeometry;

// Each shadow stroke is 3 wider than the pink one over it, 6 against 3 and 5 against 2, which
// leaves a dark edge of 1.5 on both sides.
constexpr double shadowArrowWidth = 6;
constexpr double shadowFrameWidth = 5;
constexpr double arrowWidth = 3;
constexpr double frameWidth = 2;

struct Paths {
    QPainterPath arrow;
    QPainterPath frame;
};

// The view draws y upwards; the window's pixels run downwards.
Paths arrowPaths(const ScreenRect& companion, const ScreenRect& target, double height) {
    const auto drawn = Geometry::arrow(companion, target);
    const auto point = [height](const ScreenPoint& at) { return QPointF(at.x, height - at.y); };
    Paths built;
    // The shaft and the two head lines are separate open segments that meet at the arrow's end.
    built.arrow.moveTo(point(drawn.start));
    built.arrow.lineTo(point(drawn.end));
    built.arrow.moveTo(point(drawn.end));
    built.arrow.lineTo(point(drawn.headLeft));
    built.arrow.moveTo(point(drawn.end));
    built.arrow.lineTo(point(drawn.headRight));
    // Flipping swaps the edges, so the pixel top comes from `maxY`. In a window 400 high, a target
    // at y 50 that is 30 high runs from 400 - 80 = 320 down to 350.
    built.frame.addRoundedRect(QRectF(target.x, height - target.maxY(), target.width, target.height),
                               Geometry::haloCornerRadius, Geometry::haloCornerRadius);
    return built;
}

QPen pen(const QColor& colour, double width) {
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

} // namespace

ShortcutSettingsArrowWindow::ShortcutSettingsArrowWindow() : translucent_(isDesktopCompositingActive()) {
    // Past the window manager: a manager's frame round the window would take the clicks
    // that the window's own empty input shape lets through.
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    setTitle(QStringLiteral("Kestrovane guide"));
    if (translucent_) {
        auto format = this->format();
        // The alpha channel has to be requested before the native window is created, as a later
        // format change does not reach it.
        format.setAlphaBufferSize(8);
        setFormat(format);
    }
}

void ShortcutSettingsArrowWindow::setShapes(const ScreenRect& companion, const ScreenRect& target) {
    companion_ = companion;
    target_ = target;
    shapeToStrokes();
    // New shapes may come without a change of size, so the repaint is requested here.
    update();
}

void ShortcutSettingsArrowWindow::resizeEvent(QResizeEvent* event) {
    QRasterWindow::resizeEvent(event);
    shapeToStrokes();
}

void ShortcutSettingsArrowWindow::shapeToStrokes() {
    if (translucent_) {
        return;
    }
    const auto drawn = arrowPaths(companion_, target_, height());
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // One wider than the widest stroke painted, so the mask leaves half a pixel on each side for
    // the antialiased edge.
    stroker.setWidth(shadowArrowWidth + 1);
    // The mask is made from the outlines of the strokes, joined into one shape, because the
    // arrow's open lines have no area of their own.
    const auto shape = stroker.createStroke(drawn.arrow).united(stroker.createStroke(drawn.frame));
    setMask(QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill));
}

void ShortcutSettingsArrowWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Source mode replaces the old pixels with clear ones. Blending a transparent fill over them
    // would change nothing, and the previous arrow would stay visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto drawn = arrowPaths(companion_, target_, height());
    painter.setBrush(Qt::NoBrush);
    const QColor shadow(0, 0, 0, static_cast<int>(0.65 * 255));
    // Both shadows go down before either pink stroke, so the frame's shadow cannot darken the
    // arrow where they meet.
    painter.setPen(pen(shadow, shadowArrowWidth));
    painter.drawPath(drawn.arrow);
    painter.setPen(pen(shadow, shadowFrameWidth));
    painter.drawPath(drawn.frame);
    painter.setPen(pen(LauncherPalette::pink(), arrowWidth));
    painter.drawPath(drawn.arrow);
    painter.setPen(pen(LauncherPalette::pink(), frameWidth));
    painter.drawPath(drawn.frame);
}

} // namespace kestrovane
