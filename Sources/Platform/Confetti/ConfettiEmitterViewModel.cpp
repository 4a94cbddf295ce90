/*
 * Turns the emitter layers into variant maps, so that their reader needs neither the C++ types nor
 * a search for animations. A layer is made for each side, and each of its cells is merged with its
 * gravity and spin animations into one flat map. All unit changes happen here: seconds to
 * milliseconds, radians to degrees, and y up to y down. The fallback simulation reads the same
 * keys, so a renamed key must change there as well.
 */
#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"

#include <QColor>
#include <QVariantMap>

#include <algorithm>
#include <numbers>

namespace kestrovane {
namespace {

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// The layer must hold an animation of this property for the cell, because the search result is
// dereferenced directly; ConfettiEmitterLayer::make adds both kinds for every cell. The reference
// points into the layer.
const ConfettiCellAnimation& animationOf(const ConfettiEmitterLayer& layer, const ConfettiCell& cell,
                                         ConfettiCellAnimation::Property property) {
    return *std::find_if(layer.animations.begin(), layer.animations.end(), [&](const auto& animation) {
        return animation.cellName == cell.name && animation.property == property;
    });
}

QVariantMap cellMap(const ConfettiEmitterLayer& layer, const ConfettiCell& cell) {
    const auto& gravity = animationOf(layer, cell, ConfettiCellAnimation::Property::yAcceleration);
    const auto& spin = animationOf(layer, cell, ConfettiCellAnimation::Property::spin);
    // The longer side of the piece; a strip's width is worked out from it when it is painted.
    const double size = cell.piece == ConfettiCell::Piece::square ? 8 : 16;
    // Vertical values change sign with the axis: a gravity of -200 becomes 200 and an angle of 60°
    // becomes -60°, while xAcceleration stays as it is. The emission range is a full spread, so
    // 20° becomes a variation of 10° to either side. A lifetime of 5 seconds becomes 5000.
    return {
        {QStringLiteral("name"), QString::fromStdString(cell.name)},
        {QStringLiteral("source"), cell.piece == ConfettiCell::Piece::square
                                       ? QStringLiteral("image://confetti/square")
                                       : QStringLiteral("image://confetti/strip")},
        {QStringLiteral("colour"), QColor::fromRgba(cell.colour)},
        {QStringLiteral("birthRate"), cell.birthRate},
        {QStringLiteral("lifeSpan"), cell.lifetime * 1000},
        {QStringLiteral("lifeSpanVariation"), cell.lifetimeRange * 1000},
        {QStringLiteral("size"), size * cell.scale},
        {QStringLiteral("sizeVariation"), size * cell.scaleRange},
        // Counter-clockwise with y up becomes clockwise with y down.
        {QStringLiteral("angle"), -degrees(cell.emissionLongitude)},
        {QStringLiteral("angleVariation"), degrees(cell.emissionRange) / 2},
        {QStringLiteral("velocity"), cell.velocity},
        {QStringLiteral("velocityVariation"), cell.velocityRange},
        {QStringLiteral("xAcceleration"), cell.xAcceleration},
        {QStringLiteral("gravityFrom"), -gravity.from},
        {QStringLiteral("gravityTo"), -gravity.to},
        {QStringLiteral("spinFrom"), degrees(spin.from)},
        {QStringLiteral("spinTo"), degrees(spin.to)},
        {QStringLiteral("spinRange"), degrees(cell.spinRange)},
        {QStringLiteral("animationDuration"), gravity.duration * 1000},
    };
}

} // namespace

QVariantList confettiEmitterViewLayers(QSizeF size, const ConfettiEmitterLayer::Uniform& uniform) {
    QVariantList layers;
    const QRectF bounds(QPointF(0, 0), size);
    for (const auto side : {ConfettiEmitterLayer::Side::left, ConfettiEmitterLayer::Side::right}) {
        // Only the width shapes the motion; the height merely places the emitter. Each side draws
        // its own random values, so the two corners differ.
        const auto layer = ConfettiEmitterLayer::make(side, size.width(), uniform);
        const auto position = ConfettiEmitterLayer::emitterPosition(side, bounds);
        QVariantList cells;
        for (const auto& cell : layer.cells) {
            cells.append(cellMap(layer, cell));
        }
        layers.append(QVariantMap{
            {QStringLiteral("emitterX"), position.x()},
            {QStringLiteral("emitterY"), position.y()},
            {QStringLiteral("burstFrom"), layer.burst.fromBirthRate},
            {QStringLiteral("burstTo"), layer.burst.toBirthRate},
            {QStringLiteral("burstDuration"), layer.burst.duration * 1000},
            {QStringLiteral("cells"), cells},
        });
    }
    return layers;
}

} // namespace kestrovane
