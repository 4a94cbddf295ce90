/*
 * Draws the random settings for the confetti of one corner: a cell for each palette colour, the
 * burst's birth rates, then a gravity and a spin animation for each cell. Animations refer to
 * their cell by name, so the names must stay unique within a layer. Motion is described with y up,
 * while the emitter's position is already in Qt's coordinates.
 */
#include "Platform/Confetti/ConfettiEmitterConfiguration.hpp"

#include <numbers>

namespace kestrovane {
namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

ConfettiCell makeCell(std::size_t index, QRgb colour, ConfettiEmitterLayer::Side side, double width,
                      const ConfettiEmitterLayer::Uniform& uniform) {
    const bool isLeft = side == ConfettiEmitterLayer::Side::left;
    ConfettiCell cell;
    cell.name = "confetti-" + std::to_string(index);
    cell.colour = colour;
    // Indexes 0, 3 and 6 become squares, so the eight colours give three squares and five strips.
    cell.piece = index % 3 == 0 ? ConfettiCell::Piece::square : ConfettiCell::Piece::strip;
    // Speed scales with the view: at a width of 1000 the draw lies between 700 and 1300.
    cell.velocity = uniform(0.7 * width, 1.3 * width);
    // Up and inwards: 30–90° from the left corner, 90–150° from the right.
    cell.emissionLongitude = radians(isLeft ? uniform(30, 90) : uniform(90, 150));
    cell.emissionRange = radians(uniform(10, 30));
    // A gentle push towards the middle of the view from either side.
    cell.xAcceleration = isLeft ? 24 : -24;
    return cell;
}

} // namespace

ConfettiEmitterLayer ConfettiEmitterLayer::make(Side side, double width, const Uniform& uniform) {
    ConfettiEmitterLayer layer;
    layer.side = side;
    for (std::size_t index = 0; index < palette().size(); ++index) {
        layer.cells.push_back(makeCell(index, palette()[index], side, width, uniform));
    }
    layer.burst.fromBirthRate = uniform(50, 100);
    layer.burst.toBirthRate = uniform(10, 30);
    layer.burst.duration = uniform(0.1, 0.3);
    for (std::size_t index = 0; index < layer.cells.size(); ++index) {
        const auto& cellName = layer.cells[index].name;
        const auto suffix = std::to_string(index);
        // Negative is downwards here. At a width of 1000 the pull grows from 200 to between 5000
        // and 7000 over five seconds.
        layer.animations.push_back({"gravity-" + suffix, cellName, ConfettiCellAnimation::Property::yAcceleration, -200,
                                    -uniform(5 * width, 7 * width), 5});
        layer.animations.push_back(
            {"spin-" + suffix, cellName, ConfettiCellAnimation::Property::spin, 10, uniform(100, 200), 5});
    }
    return layer;
}

QPointF ConfettiEmitterLayer::emitterPosition(Side side, const QRectF& bounds) {
    // Bounds of 1000 by 600 at the origin give (-4, 604) on the left and (1004, 604) on the right.
    return side == Side::left ? QPointF(bounds.left() - 4, bounds.bottom() + 4)
                              : QPointF(bounds.right() + 4, bounds.bottom() + 4);
}

const std::array<QRgb, 8>& ConfettiEmitterLayer::palette() {
    static const std::array<QRgb, 8> colours = {
        0xFFFF3B30, 0xFFFF9500, 0xFFFFCC00, 0xFF34C759, 0xFF30B0C7, 0xFF007AFF, 0xFFAF52DE, 0xFFFF2D55,
    };
    return colours;
}

} // namespace kestrovane
