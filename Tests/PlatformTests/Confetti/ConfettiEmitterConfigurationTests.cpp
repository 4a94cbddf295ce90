/*
 * Checks the numbers behind the confetti emitters: their cells, animations, random ranges and
 * positions, and the variant maps the view receives. The layer builder takes its random source as
 * an argument, so the tests pass a seeded one for repeatable draws or one pinned to an end of
 * every range. With the pinned source the limits can be compared exactly instead of being sampled.
 */
#include "Platform/Confetti/ConfettiEmitterConfiguration.hpp"
#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <random>
#include <set>

using namespace kestrovane;
using Side = ConfettiEmitterLayer::Side;

namespace {

// The engine sits behind a shared pointer, so copies of the returned function continue one
// sequence instead of each replaying it from the seed.
ConfettiEmitterLayer::Uniform seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](double low, double high) { return std::uniform_real_distribution<double>(low, high)(*engine); };
}

// Returns the same end of whatever range it is given, which exposes the lower or upper limit of
// each draw.
ConfettiEmitterLayer::Uniform extreme(bool high) {
    return [high](double low, double top) { return high ? top : low; };
}

} // namespace

TEST(ConfettiEmitterConfigurationTests, EveryAnimationDrivesACellOfItsLayer) {
    for (const auto side : {Side::left, Side::right}) {
        const auto layer = ConfettiEmitterLayer::make(side, 1512, seeded(1));
        // Stops the test on a wrong count, because the loop below uses the same index for the
        // palette.
        ASSERT_EQ(layer.cells.size(), 8u);
        std::set<std::string> names;
        for (std::size_t index = 0; index < layer.cells.size(); ++index) {
            EXPECT_EQ(layer.cells[index].name, "confetti-" + std::to_string(index));
            EXPECT_EQ(layer.cells[index].colour, ConfettiEmitterLayer::palette()[index]);
            // Cells 0, 3 and 6 are squares, the other five strips.
            EXPECT_EQ(layer.cells[index].piece,
                      index % 3 == 0 ? ConfettiCell::Piece::square : ConfettiCell::Piece::strip);
            names.insert(layer.cells[index].name);
        }
        ASSERT_EQ(layer.animations.size(), 16u);
        for (const auto& animation : layer.animations) {
            EXPECT_TRUE(names.contains(animation.cellName)) << animation.key;
        }
        // Each cell has two animations side by side, gravity then spin, so cell 7 owns indices 14
        // and 15.
        EXPECT_EQ(layer.animations[14].key, "gravity-7");
        EXPECT_EQ(layer.animations[15].key, "spin-7");
    }
}

TEST(ConfettiEmitterConfigurationTests, RandomRangesScaleWithTheScreenWidth) {
    struct Case {
        bool high;
        double velocity;
        double gravity;
        double leftLongitude;
        double rightLongitude;
    };
    // At a width of 1512 the velocity runs from 0.7 to 1.3 times the width (1058.4 to 1965.6) and
    // gravity from -5 to -7 times (-7560 to -10584). The longitudes are in degrees, and the right
    // side mirrors the left around 90: 180 - 30 = 150.
    const Case cases[] = {{false, 1058.4, -7560, 30, 90}, {true, 1965.6, -10584, 90, 150}};
    for (const auto& c : cases) {
        const auto left = ConfettiEmitterLayer::make(Side::left, 1512, extreme(c.high));
        const auto right = ConfettiEmitterLayer::make(Side::right, 1512, extreme(c.high));
        EXPECT_NEAR(left.cells[0].velocity, c.velocity, 1e-9);
        EXPECT_NEAR(left.animations[0].to, c.gravity, 1e-9);
        EXPECT_EQ(left.animations[0].from, -200);
        EXPECT_NEAR(left.cells[0].emissionLongitude, c.leftLongitude * std::numbers::pi / 180, 1e-12);
        EXPECT_NEAR(right.cells[0].emissionLongitude, c.rightLongitude * std::numbers::pi / 180, 1e-12);
        EXPECT_EQ(left.cells[0].xAcceleration, 24);
        EXPECT_EQ(right.cells[0].xAcceleration, -24);
    }
}

TEST(ConfettiEmitterConfigurationTests, EmittersSitJustOutsideTheBottomCornersOfTheCurrentBounds) {
    // Each emitter lies 4 units beyond its corner: -4 or 1512 + 4 across, and 982 + 4 = 986 down.
    EXPECT_EQ(ConfettiEmitterLayer::emitterPosition(Side::left, QRectF(0, 0, 1512, 982)), QPointF(-4, 986));
    EXPECT_EQ(ConfettiEmitterLayer::emitterPosition(Side::right, QRectF(0, 0, 1512, 982)), QPointF(1516, 986));
    EXPECT_EQ(ConfettiEmitterLayer::emitterPosition(Side::right, QRectF(0, 0, 800, 600)), QPointF(804, 604));
}

TEST(ConfettiEmitterConfigurationTests, TwoViewsDrawDifferentValues) {
    // Both views must draw from this one source. Two sources with the same seed would give them
    // equal values.
    const auto uniform = seeded(42);
    const auto first = confettiEmitterViewLayers(QSizeF(1512, 982), uniform);
    const auto second = confettiEmitterViewLayers(QSizeF(1512, 982), uniform);
    ASSERT_EQ(first.size(), 2);
    const auto cellOf = [](const QVariantList& layers) {
        return layers[0].toMap()[QStringLiteral("cells")].toList()[0].toMap();
    };
    EXPECT_NE(cellOf(first)[QStringLiteral("velocity")], cellOf(second)[QStringLiteral("velocity")]);
    EXPECT_NE(first[0].toMap()[QStringLiteral("burstFrom")], second[0].toMap()[QStringLiteral("burstFrom")]);
    // Up and to the right from the left corner: a negative angle clockwise with y down.
    const double angle = cellOf(first)[QStringLiteral("angle")].toDouble();
    // The left longitude of 30 to 90 degrees with its sign turned.
    EXPECT_GE(angle, -90);
    EXPECT_LE(angle, -30);
}
