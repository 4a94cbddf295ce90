#include "KestrovaneViewToolkit/Loading/FluidDotsStillCluster.hpp"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrovane {
namespace {

struct Dot {
    QColor colour;
    double angle;
};

// As FluidDots.frag: three dots a third of a turn apart on an orbit of 0.16 of the
// side, each 0.085 of the side in radius, white, blue and violet; close to where the
// shader has them when it starts.
constexpr double orbit = 0.16;
constexpr double dotRadius = 0.085;

} // namespace

FluidDotsStillCluster::FluidDotsStillCluster(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void FluidDotsStillCluster::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    if (side <= 0) {
        return;
    }
    const std::array<Dot, 3> dots = {{
        {QColor::fromRgbF(1, 1, 1), 0},
        {QColor::fromRgbF(0.55f, 0.75f, 1), 2 * std::numbers::pi / 3},
        {QColor::fromRgbF(0.8f, 0.6f, 1), 4 * std::numbers::pi / 3},
    }};
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const auto& dot : dots) {
        const QPointF at = centre + QPointF(std::cos(dot.angle), std::sin(dot.angle)) * orbit * side;
        const double radius = dotRadius * side;
        // A soft halo under a solid core.
        QRadialGradient halo(at, radius * 2.2);
        QColor glow = dot.colour;
        glow.setAlphaF(0.35f);
        halo.setColorAt(0, glow);
        halo.setColorAt(1, Qt::transparent);
        painter->setBrush(halo);
        painter->drawEllipse(at, radius * 2.2, radius * 2.2);
        painter->setBrush(dot.colour);
        painter->drawEllipse(at, radius, radius);
    }
}

} // namespace kestrovane
