#pragma once

#include <QPointF>
#include <QRectF>
#include <QRgb>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// One kind of paper piece an emitter shoots: its look and motion, in points,
// seconds and radians, with y growing upwards as the motion is described.
struct ConfettiCell {
    enum class Piece { square, strip }; // 8 x 8, or 6 wide and 16 high

    std::string name; // "confetti-<index>"
    QRgb colour = 0;
    Piece piece = Piece::square;
    double birthRate = 1;
    double lifetime = 5;
    double lifetimeRange = 1;
    double velocity = 0;
    double velocityRange = 800;
    double emissionLongitude = 0;
    double emissionRange = 0;
    double yAcceleration = -200;
    double xAcceleration = 0;
    double spin = 10;
    double spinRange = 20;
    double scale = 1;
    double scaleRange = 0.1;
    double alphaSpeed = -0.2;
};

// A change of one cell's property over time, eased in (or in and out for spin).
struct ConfettiCellAnimation {
    enum class Property { yAcceleration, spin };

    std::string key;      // "gravity-<index>" or "spin-<index>"
    std::string cellName; // the cell it drives
    Property property = Property::yAcceleration;
    double from = 0;
    double to = 0;
    double duration = 5;
};

// One emitter just outside a bottom corner of a screen-sized view: eight cells, a
// short burst of births at the start, then gravity and spin growing over five
// seconds so the pieces fall back spinning faster.
struct ConfettiEmitterLayer {
    enum class Side { left, right };

    struct Burst {
        double fromBirthRate = 0;
        double toBirthRate = 0;
        double duration = 0;
    };

    Side side = Side::left;
    std::vector<ConfettiCell> cells;
    Burst burst;
    std::vector<ConfettiCellAnimation> animations; // gravity and spin, two per cell

    // Draws from [low, high] uniformly, freshly for every use.
    using Uniform = std::function<double(double low, double high)>;

    // The layer for a side of a view `width` points wide.
    [[nodiscard]] static ConfettiEmitterLayer make(Side side, double width, const Uniform& uniform);

    // Where the emitter sits in a view with `bounds`, in Qt's coordinates (y down):
    // 4 points beyond the bottom corner of its side.
    [[nodiscard]] static QPointF emitterPosition(Side side, const QRectF& bounds);

    // Red, orange, yellow, green, teal, blue, purple, pink.
    [[nodiscard]] static const std::array<QRgb, 8>& palette();
};

} // namespace kestrovane
