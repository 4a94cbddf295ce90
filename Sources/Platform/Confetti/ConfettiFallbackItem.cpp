/*
 * Drives the painted confetti: setting the layers builds a simulation and starts the clock and the
 * frame timer, each tick brings the simulation up to the clock, and painting draws the living
 * pieces. The timer starts only once a simulation exists, which is why a tick can use it
 * unchecked.
 */
#include "Platform/Confetti/ConfettiFallbackItem.hpp"

#include <QPainter>
#include <QRandomGenerator>

namespace kestrovane {

ConfettiFallbackItem::ConfettiFallbackItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &ConfettiFallbackItem::tick);
}

void ConfettiFallbackItem::setLayers(const QVariantList& layers) {
    layers_ = layers;
    // This replaces a running simulation, so setting layers again, even equal ones, restarts the
    // confetti.
    simulation_.emplace(layers_, [](double low, double high) {
        return low + (high - low) * QRandomGenerator::global()->generateDouble();
    });
    clock_.start();
    frames_.start();
    update();
    Q_EMIT layersChanged();
}

void ConfettiFallbackItem::tick() {
    const double now = static_cast<double>(clock_.elapsed()) / 1000;
    // Advancing by the difference to the clock makes up for late ticks: with the clock at 0.050
    // and the simulation at 0.016, it moves 0.034 seconds.
    simulation_->advance(now - simulation_->elapsed());
    if (!simulation_->isRunning()) {
        frames_.stop();
    }
    // The repaint is also needed after the timer stops, to clear the last pieces.
    update();
}

void ConfettiFallbackItem::paint(QPainter* painter) {
    if (!simulation_) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const auto& piece : simulation_->pieces()) {
        if (!simulation_->isAlive(piece)) {
            continue;
        }
        // Squares are 8 by 8, strips 6 wide and 16 high, at the piece's scale.
        const double height = piece.size;
        const double width = piece.strip ? height * 6 / 16 : height;
        painter->save();
        painter->translate(piece.position);
        painter->rotate(piece.rotation);
        painter->setOpacity(simulation_->opacity(piece));
        painter->setBrush(piece.colour);
        // Centred on the origin, so the piece turns about its middle.
        painter->drawRect(QRectF(-width / 2, -height / 2, width, height));
        painter->restore();
    }
}

} // namespace kestrovane
