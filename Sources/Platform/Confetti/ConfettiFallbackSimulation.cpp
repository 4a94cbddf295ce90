/*
 * Simulates confetti from the layer maps, converting their milliseconds to seconds. The
 * constructor creates every piece in advance, including those born later, and makes all random
 * draws, so stepping afterwards is deterministic. Time then moves in small slices, and whether a
 * piece shows, and how faintly, follows from the elapsed time and its birth and life span. Pieces
 * are not removed when they die; they are only skipped.
 */
#include "Platform/Confetti/ConfettiFallbackSimulation.hpp"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrovane {
namespace {

// Cells keep emitting at their own rate after the burst for as long as gravity grows.
double birthTime(double index, double burstRate, double burstDuration, double rate) {
    // With a rate of 1, a burst rate of 50 and a burst of 0.2 seconds, 10 births fall in the
    // burst: piece 4 is born at 0.08 seconds and piece 12 at 0.2 + 2 = 2.2.
    const double burstCount = burstRate * burstDuration;
    return index < burstCount ? index / burstRate : burstDuration + (index - burstCount) / rate;
}

double number(const QVariantMap& map, const char* key) {
    // A missing key reads as 0, so a cell without a birth rate emits nothing.
    return map.value(QLatin1String(key)).toDouble();
}

// The eased growth of gravity and spin, as the particle view animates them.
double eased(double from, double to, double elapsed, double duration) {
    // Squaring the progress makes the growth start slowly: halfway from 200 to 5000 the value is
    // 200 + 4800 × 0.25 = 1400. The clamp holds the final value once the duration is over.
    const double progress = std::clamp(elapsed / duration, 0.0, 1.0);
    return from + (to - from) * progress * progress;
}

} // namespace

ConfettiFallbackSimulation::ConfettiFallbackSimulation(const QVariantList& layers,
                                                       const ConfettiEmitterLayer::Uniform& uniform) {
    for (std::size_t layerIndex = 0; layerIndex < static_cast<std::size_t>(layers.size()); ++layerIndex) {
        const auto layer = layers[static_cast<qsizetype>(layerIndex)].toMap();
        const QPointF emitter(number(layer, "emitterX"), number(layer, "emitterY"));
        const double burstDuration = number(layer, "burstDuration") / 1000;
        // One average replaces the falling birth rate of the burst: 60 down to 20 counts as a
        // steady 40 times the cell's own rate.
        const double burstMultiplier = (number(layer, "burstFrom") + number(layer, "burstTo")) / 2;
        const auto cells = layer.value(QStringLiteral("cells")).toList();
        auto& motions = motions_.emplace_back();
        for (std::size_t cellIndex = 0; cellIndex < static_cast<std::size_t>(cells.size()); ++cellIndex) {
            const auto cell = cells[static_cast<qsizetype>(cellIndex)].toMap();
            const Motion motion{number(cell, "gravityFrom"),
                                number(cell, "gravityTo"),
                                number(cell, "spinFrom"),
                                number(cell, "spinTo"),
                                number(cell, "animationDuration") / 1000,
                                number(cell, "xAcceleration")};
            // Stored before the rate is checked, so that cells without pieces keep their place and
            // a piece's cell index still finds its own motion.
            motions.push_back(motion);
            const double rate = std::max(number(cell, "birthRate"), 0.0);
            // Birth times divide by the rate, so zero must not get past here.
            if (rate == 0) {
                continue;
            }
            const double burstRate = rate * burstMultiplier;
            // Burst births plus steady ones: a rate of 1, a multiplier of 50, a burst of 0.2
            // seconds and a growth of 5 seconds give 10 + 4.8, cut to 14 pieces. The max keeps the
            // second part from going negative when the burst outlasts the growth.
            const auto count = static_cast<int>(
                std::floor(burstRate * burstDuration + rate * std::max(motion.duration - burstDuration, 0.0)));
            for (int index = 0; index < count; ++index) {
                // The angle in the map is already clockwise with y down, so the sine needs no
                // change of sign.
                const double angle =
                    (number(cell, "angle") + uniform(-1, 1) * number(cell, "angleVariation")) * std::numbers::pi / 180;
                const double speed = number(cell, "velocity") + uniform(-1, 1) * number(cell, "velocityVariation");
                // The map names no piece kind, so a strip is recognised by the end of its image
                // source.
                pieces_.push_back({
                    .birth = birthTime(index, burstRate, burstDuration, rate),
                    .lifeSpan = (number(cell, "lifeSpan") + uniform(-1, 1) * number(cell, "lifeSpanVariation")) / 1000,
                    .position = emitter,
                    .velocity = QPointF(speed * std::cos(angle), speed * std::sin(angle)),
                    .rotation = uniform(-180, 180),
                    .spin = motion.spinFrom + uniform(-1, 1) * number(cell, "spinRange"),
                    .colour = cell.value(QStringLiteral("colour")).value<QColor>(),
                    .size = std::max(1.0, number(cell, "size") + uniform(-1, 1) * number(cell, "sizeVariation")),
                    .strip = cell.value(QStringLiteral("source")).toString().endsWith(QLatin1String("strip")),
                    .layer = layerIndex,
                    .cell = cellIndex,
                });
            }
        }
    }
}

void ConfettiFallbackSimulation::advance(double seconds) {
    // Small steps keep the growing gravity's arc close to the particles' own.
    constexpr double longestStep = 1.0 / 60;
    // Zero or negative time does nothing, so the simulation never runs backwards. An advance of
    // 0.04 seconds takes two full slices and a shorter one.
    while (seconds > 0) {
        const double slice = std::min(seconds, longestStep);
        step(slice);
        seconds -= slice;
    }
}

void ConfettiFallbackSimulation::step(double seconds) {
    elapsed_ += seconds;
    for (auto& piece : pieces_) {
        const double age = elapsed_ - piece.birth;
        if (age <= 0 || !isAlive(piece)) {
            continue;
        }
        const double moving = std::min(age, seconds); // a piece born inside this step moves only since then
        const auto& motion = motions_[piece.layer][piece.cell];
        // Growth follows the simulation's time, not the piece's age, so a piece born late meets
        // the stronger gravity at once.
        const double gravity = eased(motion.gravityFrom, motion.gravityTo, elapsed_, motion.duration);
        piece.velocity += QPointF(motion.xAcceleration, gravity) * moving;
        // Uses the velocity just updated, so the order of these two lines affects the arc.
        piece.position += piece.velocity * moving;
        // Only the growth beyond spinFrom is added, because the piece's own spin already includes
        // spinFrom.
        const double spinGrowth = eased(0, motion.spinTo - motion.spinFrom, elapsed_, motion.duration);
        piece.rotation += (piece.spin + spinGrowth) * moving;
    }
}

bool ConfettiFallbackSimulation::isAlive(const Piece& piece) const {
    const double age = elapsed_ - piece.birth;
    // A piece not yet born has a negative age and counts as not alive.
    return age >= 0 && age < piece.lifeSpan;
}

double ConfettiFallbackSimulation::opacity(const Piece& piece) const {
    // Fades evenly over the piece's life: 2 seconds into a life of 5 the opacity is 0.6.
    return std::clamp(1 - (elapsed_ - piece.birth) / piece.lifeSpan, 0.0, 1.0);
}

bool ConfettiFallbackSimulation::isRunning() const {
    // Unborn pieces count as well, so a gap between births does not end the run; without any
    // pieces it is over at once.
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [this](const Piece& piece) { return elapsed_ < piece.birth + piece.lifeSpan; });
}

} // namespace kestrovane
