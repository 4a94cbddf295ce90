/*
 * Checks the spring's motion as plain numbers, with no QML or clock: a test sets a target,
 * advances by a chosen time and reads position, velocity and whether it has settled.
 */
#include "KestrovaneViewToolkit/Motion/SpringMotion.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// The highest position a run reached and whether it had come to rest by the end.
struct Path {
    double peak = 0;
    bool settled = false;
};

// Runs a spring from 0 to 1 in 60 Hz frames for four seconds.
Path runToOne(SpringParameters parameters) {
    SpringMotion spring(parameters);
    spring.retarget(1);
    Path path;
    for (int frame = 0; frame < 240; ++frame) {
        spring.advance(1s / 60.0);
        path.peak = std::max(path.peak, spring.position());
    }
    path.settled = spring.isSettled();
    return path;
}

TEST(SpringMotionTests, DampingFractionDecidesOvershootAndEverySpringSettles) {
    struct Case {
        SpringParameters parameters;
        bool overshoots;
    };
    // Only a damping fraction below 1 overshoots. For a standard damped spring 0.825 peaks near
    // 1.01 and 0.5 near 1.16, both clear of the 1.0005 limit, which leaves room for small
    // numerical error.
    const Case cases[] = {
        {{0.35, 1.0}, false}, // critically damped
        {{0.55, 1.6}, false}, // overdamped
        {{0.55, 0.825}, true},
        {{0.4, 0.5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.dampingFraction);
        const auto path = runToOne(c.parameters);
        EXPECT_EQ(path.peak > 1.0005, c.overshoots);
        EXPECT_TRUE(path.settled);
    }
}

TEST(SpringMotionTests, PathDoesNotDependOnTheFrameRate) {
    // The three values cover under-, critical and overdamped motion. One step of 0.2 s must match
    // 48 steps of about 4.2 ms to within 1e-9, so error must not build up with the number of
    // steps.
    for (const double damping : {0.6, 1.0, 1.4}) {
        SpringMotion coarse({0.5, damping});
        SpringMotion fine({0.5, damping});
        coarse.retarget(100);
        fine.retarget(100);
        coarse.advance(0.2s);
        for (int frame = 0; frame < 48; ++frame) {
            fine.advance(0.2s / 48);
        }
        EXPECT_NEAR(coarse.position(), fine.position(), 1e-9);
        EXPECT_NEAR(coarse.velocity(), fine.velocity(), 1e-9);
    }
}

TEST(SpringMotionTests, RetargetingKeepsPositionAndVelocity) {
    SpringMotion spring({0.5, 0.8});
    spring.retarget(100);
    spring.advance(0.1s);
    const double position = spring.position();
    const double velocity = spring.velocity();
    // The velocity has to point away from the new target, or the check after the first millisecond
    // would show no momentum.
    ASSERT_GT(velocity, 0);

    spring.retarget(-50);
    EXPECT_EQ(spring.position(), position);
    EXPECT_EQ(spring.velocity(), velocity);
    spring.advance(1ms);
    EXPECT_GT(spring.position(), position); // still carried on by its momentum
    spring.advance(3s);
    EXPECT_NEAR(spring.position(), -50, 0.01);
}

TEST(SpringMotionTests, JumpStopsAtThePosition) {
    SpringMotion spring({0.5, 0.8});
    spring.retarget(10);
    spring.advance(0.05s);
    // A jump replaces position and target together and clears the velocity, so the spring is at
    // rest without another `advance`.
    spring.jump(4);
    EXPECT_EQ(spring.position(), 4);
    EXPECT_EQ(spring.target(), 4);
    EXPECT_EQ(spring.velocity(), 0);
    EXPECT_TRUE(spring.isSettled());
}

} // namespace
