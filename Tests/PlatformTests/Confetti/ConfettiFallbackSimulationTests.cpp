/*
 * Steps the confetti simulation by hand and checks when its pieces are born, how they move and
 * fade, and when it stops. Pieces are planned from the same variant maps the particle view
 * receives, and the elapsed time grows only through explicit advances. Drawing the middle of each
 * range removes the randomness, so births and paths can be worked out beforehand.
 */
#include "Platform/Confetti/ConfettiFallbackSimulation.hpp"

#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"

#include <QColor>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Every draw at the middle of its range.
double middle(double low, double high) {
    return (low + high) / 2;
}

// One emitter at (100, 500) with one cell shooting straight up.
QVariantList upwardLayer(double lifeSpanMilliseconds) {
    // Times are in milliseconds and angles in degrees, with y growing downwards, so -90 points up.
    // Spreads around a value vanish when drawn at the middle, which keeps the piece on its
    // vertical line.
    const QVariantMap cell{
        {"name", "confetti-0"},
        {"source", "image://confetti/strip"},
        {"colour", QColor(Qt::red)},
        {"birthRate", 1.0},
        {"lifeSpan", lifeSpanMilliseconds},
        {"lifeSpanVariation", 0.0},
        {"size", 16.0},
        {"sizeVariation", 1.6},
        {"angle", -90.0},
        {"angleVariation", 10.0},
        {"velocity", 600.0},
        {"velocityVariation", 100.0},
        {"xAcceleration", 0.0},
        {"gravityFrom", 200.0},
        {"gravityTo", 4000.0},
        {"spinFrom", 10.0},
        {"spinTo", 150.0},
        {"spinRange", 20.0},
        {"animationDuration", 5000.0},
    };
    return {QVariantMap{{"emitterX", 100.0},
                        {"emitterY", 500.0},
                        {"burstFrom", 60.0},
                        {"burstTo", 20.0},
                        {"burstDuration", 200.0},
                        {"cells", QVariantList{cell}}}};
}

} // namespace

TEST(ConfettiFallbackSimulationTests, ABurstThenTheCellsOwnRateForAsLongAsGravityGrows) {
    const ConfettiFallbackSimulation simulation(upwardLayer(5000), middle);
    // 40 a second over 0.2 s, then 1 a second over the remaining 4.8 s.
    ASSERT_EQ(simulation.pieces().size(), 12U);
    // The burst rate averages (60 + 20) / 2 = 40, so 0.2 s yields pieces 0 to 7, the last at 0.175
    // s. Piece 8 opens the slow phase at 0.2 s and the next follows a second later; 4.8 s at that
    // rate adds 4 whole pieces, making 12.
    EXPECT_DOUBLE_EQ(simulation.pieces()[7].birth, 7.0 / 40);
    EXPECT_DOUBLE_EQ(simulation.pieces()[8].birth, 0.2);
    EXPECT_DOUBLE_EQ(simulation.pieces()[9].birth, 1.2);
    EXPECT_TRUE(simulation.pieces()[0].strip);
    EXPECT_EQ(simulation.pieces()[0].colour, QColor(Qt::red));
}

TEST(ConfettiFallbackSimulationTests, PiecesRiseFallBackFadeAndEnd) {
    ConfettiFallbackSimulation simulation(upwardLayer(5000), middle);
    // This reference is kept across the advances, so they must update the pieces in place and not
    // rebuild the list.
    const auto& first = simulation.pieces().front();
    struct Step {
        double advance;
        bool alive;
        bool aboveEmitter;
        bool rising;
    };
    // The advances add up: the checks happen at 0.25, 3.0 and 5.5 s, and the first piece, born at
    // 0, lives for 5 s.
    const Step steps[] = {
        {0.25, true, true, true},   // shot up
        {2.75, true, false, false}, // fallen back below the corner under growing gravity
        {2.5, false, false, false}, // past its five seconds
    };
    // Starting from full opacity, every check on a living piece must find it fainter than the one
    // before.
    double lastOpacity = 1.0;
    for (const auto& step : steps) {
        simulation.advance(step.advance);
        SCOPED_TRACE(simulation.elapsed());
        EXPECT_EQ(simulation.isAlive(first), step.alive);
        if (step.alive) {
            EXPECT_EQ(first.position.y() < 500, step.aboveEmitter);
            EXPECT_EQ(first.velocity.y() < 0, step.rising);
            EXPECT_NEAR(first.position.x(), 100, 1e-9);
            EXPECT_LT(simulation.opacity(first), lastOpacity);
            lastOpacity = simulation.opacity(first);
        }
    }
    // Brings the clock to 10.5 s. The last piece, born near 3.2 s, has ended by about 8.2 s.
    simulation.advance(5);
    EXPECT_FALSE(simulation.isRunning());
}

TEST(ConfettiFallbackSimulationTests, DrawsTheLayersTheParticleViewGets) {
    const auto layers = confettiEmitterViewLayers(QSizeF(1280, 800), middle);
    ConfettiFallbackSimulation simulation(layers, middle);
    ASSERT_FALSE(simulation.pieces().empty());
    simulation.advance(0.3);
    const auto alive = std::count_if(simulation.pieces().begin(), simulation.pieces().end(),
                                     [&](const auto& piece) { return simulation.isAlive(piece); });
    EXPECT_GT(alive, 100);
    for (const auto& piece : simulation.pieces()) {
        if (simulation.isAlive(piece)) {
            // The emitters sit 4 below the 800 high view, at 804. After only 0.3 s every living
            // piece must still be above that line.
            EXPECT_LT(piece.position.y(), 804) << "pieces leave their corner upwards";
        }
    }
}
