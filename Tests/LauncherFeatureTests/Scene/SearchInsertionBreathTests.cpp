#include "LauncherFeature/Scene/SearchInsertionBreath.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace kestrovane;

namespace {

constexpr double cycleSeconds = 1.16;

// The phase of a breath `seconds` after it began.
double phaseAt(double seconds) {
    return seconds / cycleSeconds;
}

} // namespace

TEST(SearchInsertionBreathTests, BreathesFromFullStrengthToItsFaintestAndBack) {
    struct Case {
        double phase;
        double opacity;
    };
    const Case cases[] = {
        {0, 1}, {0.5, 0.18}, {1, 1}, {2.5, 0.18}, {-0.5, 0.18}, {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SearchInsertionBreath::opacity(c.phase), c.opacity, 1e-9) << "phase " << c.phase;
    }
}

TEST(SearchInsertionBreathTests, FadesOutThroughTheFirstHalfAndInThroughTheSecond) {
    double previous = 1;
    for (int hundredth = 0; hundredth <= 100; ++hundredth) {
        const double phase = hundredth / 100.0;
        const double opacity = SearchInsertionBreath::opacity(phase);
        if (hundredth <= 50) {
            EXPECT_LE(opacity, previous) << "phase " << phase;
        } else {
            EXPECT_GE(opacity, previous) << "phase " << phase;
        }
        previous = opacity;
    }
}

// Eased in and out: the glow lingers near full strength and moves fastest halfway down.
TEST(SearchInsertionBreathTests, EasesInAndOut) {
    const double nearStart = 1 - SearchInsertionBreath::opacity(phaseAt(0.1));
    const double nearMiddle =
        SearchInsertionBreath::opacity(phaseAt(0.2)) - SearchInsertionBreath::opacity(phaseAt(0.3));
    EXPECT_LT(nearStart, nearMiddle);
}

// The glow's opacity, and so the window's picture, changes only as often as the breath
// steps, about twenty times a second, however often the animation ticks.
TEST(SearchInsertionBreathTests, ChangesOnlyAtTheBreathsSteps) {
    int changes = 0;
    double shown = SearchInsertionBreath::opacity(0);
    constexpr double tick = 0.001;
    for (double seconds = tick; seconds <= 4; seconds += tick) {
        const double opacity = SearchInsertionBreath::opacity(phaseAt(seconds));
        if (opacity != shown) {
            ++changes;
            shown = opacity;
        }
    }
    const double steps = 4 / cycleSeconds * SearchInsertionBreath::stepsPerBreath; // about 83
    EXPECT_LE(changes, steps + 1);
    EXPECT_GE(changes, steps - 1) << "it still breathes smoothly";
}

// Timed step by step to the millisecond, the breath still takes its whole length, each
// step within a millisecond of its share.
TEST(SearchInsertionBreathTests, ItsStepsTakeTheBreathsLength) {
    const double share = std::chrono::duration<double, std::milli>(SearchInsertionBreath::cycle).count() /
                         SearchInsertionBreath::stepsPerBreath;
    std::chrono::milliseconds total{0};
    for (int step = 0; step < SearchInsertionBreath::stepsPerBreath; ++step) {
        const auto length = SearchInsertionBreath::stepLength(step);
        EXPECT_LT(std::abs(static_cast<double>(length.count()) - share), 1) << "step " << step;
        total += length;
    }
    EXPECT_EQ(total, SearchInsertionBreath::cycle);
    EXPECT_EQ(SearchInsertionBreath::stepLength(SearchInsertionBreath::stepsPerBreath + 1),
              SearchInsertionBreath::stepLength(1))
        << "the next breath steps as this one";
}
