/*
 * Steps a damped spring by evaluating the closed-form solution of its motion, with one formula
 * each for under-, critical and overdamping. The solution describes the offset from the target and
 * starts from the stored position and velocity. Each advance therefore begins afresh, and a target
 * changed between calls needs no further bookkeeping.
 */
#include "KestrovaneViewToolkit/Motion/SpringMotion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrovane {

SpringMotion::SpringMotion(SpringParameters parameters, double position)
    : parameters_(parameters), position_(position), target_(position) {}

void SpringMotion::jump(double position) {
    position_ = position;
    target_ = position;
    velocity_ = 0;
}

bool SpringMotion::isSettled(double tolerance) const {
    // Position alone is not enough: an underdamped spring crosses its target at speed.
    return std::abs(position_ - target_) <= tolerance && std::abs(velocity_) <= tolerance;
}

void SpringMotion::advance(std::chrono::duration<double> elapsed) {
    const double t = elapsed.count();
    if (t <= 0) {
        return;
    }
    // The frequency below divides by the response, so zero or less lands on the target at once.
    if (parameters_.response <= 0) {
        jump(target_);
        return;
    }
    const double omega = 2 * std::numbers::pi / parameters_.response;
    const double zeta = std::max(0.0, parameters_.dampingFraction);
    const double x0 = position_ - target_;
    const double v0 = velocity_;
    double x = 0;
    double v = 0;
    if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * t);
        const double a = x0;
        // Chosen so that the velocity at t = 0 is v0: b * omegaD - zeta * omega * x0.
        const double b = (v0 + zeta * omega * x0) / omegaD;
        const double cosine = std::cos(omegaD * t);
        const double sine = std::sin(omegaD * t);
        x = decay * (a * cosine + b * sine);
        v = decay * ((b * omegaD - zeta * omega * a) * cosine - (a * omegaD + zeta * omega * b) * sine);
    } else if (zeta == 1) {
        const double decay = std::exp(-omega * t);
        const double b = v0 + omega * x0;
        x = (x0 + b * t) * decay;
        v = (b - omega * (x0 + b * t)) * decay;
    } else {
        const double root = omega * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * omega + root;
        const double r2 = -zeta * omega - root;
        // Solves c1 + c2 = x0 and c1 * r1 + c2 * r2 = v0; the roots differ because zeta exceeds 1
        // here.
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        v = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
    position_ = target_ + x;
    velocity_ = v;
}

} // namespace kestrovane
