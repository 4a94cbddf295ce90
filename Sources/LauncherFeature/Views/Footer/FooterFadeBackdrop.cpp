/*
 * Paints the footer's backdrop as two rounded rectangles of the same size, each filled with a
 * vertical gradient. The material goes down first and the window colour is laid over it, so the
 * order of the two draws matters. A new radius announces itself and requests a repaint.
 */
#include "LauncherFeature/Views/Footer/FooterFadeBackdrop.hpp"

#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <utility>
#include <vector>

namespace kestrovane {
namespace {

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

// A gradient from the top of `size` to its bottom through `stops` (position, opacity of `colour`).
QLinearGradient fade(const QSizeF& size, const QColor& colour, const std::vector<std::pair<double, double>>& stops) {
    QLinearGradient gradient(0, 0, 0, size.height());
    for (const auto& [position, opacity] : stops) {
        gradient.setColorAt(position, withOpacity(colour, opacity));
    }
    return gradient;
}

} // namespace

FooterFadeBackdrop::FooterFadeBackdrop(QQuickItem* parent) : PaintedImageItem(parent) {
    setAntialiasing(true);
}

void FooterFadeBackdrop::setRadius(qreal radius) {
    if (radius_ != radius) {
        radius_ = radius;
        Q_EMIT radiusChanged();
        update();
    }
}

// A radius of 10.5 gives 11 + 1 = 12.
qreal FooterFadeBackdrop::alikeColumnsEndWidth() const {
    // The antialiased curve takes a pixel more.
    return std::ceil(radius_) + 1;
}

void FooterFadeBackdrop::paint(QPainter* painter, const QSizeF& size) {
    const QRectF area(QPointF(0, 0), size);
    painter->setPen(Qt::NoPen);
    // Stops are fractions of the height: at 100 pixels the material reaches 0.45 of its alpha at y
    // = 12 and all of it from y = 28 down.
    painter->setBrush(fade(size, LauncherVisualTokens::footerMaterial(), {{0, 0}, {0.12, 0.45}, {0.28, 1}, {1, 1}}));
    painter->drawRoundedRect(area, radius_, radius_);
    painter->setBrush(fade(size, LauncherVisualTokens::windowBackground(), {{0, 0}, {0.46, 0.08}, {1, 0.28}}));
    painter->drawRoundedRect(area, radius_, radius_);
}

} // namespace kestrovane
