#pragma once

#include "Platform/Confetti/ConfettiEmitterConfiguration.hpp"

#include <QColor>
#include <QPointF>
#include <QVariantList>

#include <vector>

namespace kestrovane {

// Confetti without particle shaders: the pieces the emitter view's layers would shoot,
// moved in plain arithmetic, for a painter to draw where the scene graph cannot run
// Qt Quick Particles (its software backend).
class ConfettiFallbackSimulation {
public:
    struct Piece {
        double birth = 0; // seconds after the start
        double lifeSpan = 0;
        QPointF position;
        QPointF velocity; // points a second, y down
        double rotation = 0;
        double spin = 0; // degrees a second
        QColor colour;
        double size = 0;
        bool strip = false;
        std::size_t layer = 0;
        std::size_t cell = 0;
    };

    // `layers` as confettiEmitterViewLayers() makes them.
    ConfettiFallbackSimulation(const QVariantList& layers, const ConfettiEmitterLayer::Uniform& uniform);

    // Moves time on by `seconds`, born pieces moving under their layer's gravity.
    void advance(double seconds);

    [[nodiscard]] double elapsed() const { return elapsed_; }
    // Every piece; those not yet born or past their life are not drawn.
    [[nodiscard]] const std::vector<Piece>& pieces() const { return pieces_; }
    [[nodiscard]] bool isAlive(const Piece& piece) const;
    // Fades out over the piece's life, as the particles' colour table does.
    [[nodiscard]] double opacity(const Piece& piece) const;
    // Whether any piece is yet to be born or still alive.
    [[nodiscard]] bool isRunning() const;

private:
    struct Motion {
        double gravityFrom = 0;
        double gravityTo = 0;
        double spinFrom = 0;
        double spinTo = 0;
        double duration = 1; // seconds over which gravity and spin grow
        double xAcceleration = 0;
    };

    void step(double seconds);

    std::vector<Piece> pieces_;
    std::vector<std::vector<Motion>> motions_; // per layer, per cell
    double elapsed_ = 0;
};

} // namespace kestrovane
