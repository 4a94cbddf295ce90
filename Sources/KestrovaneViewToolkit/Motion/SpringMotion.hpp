#pragma once

#include <chrono>

namespace kestrovane {

// A spring as the views describe one: `response` is the period of its undamped
// oscillation in seconds, `dampingFraction` 1 settles without overshoot, less bounces.
struct SpringParameters {
    double response = 0.55;
    double dampingFraction = 0.825;
};

// One value moved by a damped spring of unit mass, solved exactly so any frame
// interval gives the same path. Retargeting keeps position and velocity, so a motion
// that changes its mind turns smoothly.
class SpringMotion {
public:
    explicit SpringMotion(SpringParameters parameters = {}, double position = 0);

    void setParameters(SpringParameters parameters) { parameters_ = parameters; }
    [[nodiscard]] SpringParameters parameters() const { return parameters_; }

    void retarget(double target) { target_ = target; }
    // Moves straight to `position` and stays there, at rest.
    void jump(double position);
    void advance(std::chrono::duration<double> elapsed);

    [[nodiscard]] double position() const { return position_; }
    [[nodiscard]] double velocity() const { return velocity_; }
    [[nodiscard]] double target() const { return target_; }
    // At the target and still, to within `tolerance` of a unit of position.
    [[nodiscard]] bool isSettled(double tolerance = 0.001) const;

private:
    SpringParameters parameters_;
    double position_;
    double velocity_ = 0;
    double target_;
};

} // namespace kestrovane
