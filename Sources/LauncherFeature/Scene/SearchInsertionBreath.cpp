#include "LauncherFeature/Scene/SearchInsertionBreath.hpp"

#include <cmath>

namespace kestrovane::SearchInsertionBreath {

namespace {

// The ease-in-ease-out timing curve, the cubic Bézier through (0, 0), (0.42, 0),
// (0.58, 1) and (1, 1): the eased progress at time `t`, both in 0…1.
double easeInEaseOut(double t) {
    constexpr double x1 = 0.42;
    constexpr double x2 = 0.58;
    const auto bezier = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    // The curve's x rises monotonically in s: bisect for the s at which x is t.
    double low = 0;
    double high = 1;
    for (int round = 0; round < 40; ++round) {
        const double middle = (low + high) / 2;
        (bezier(x1, x2, middle) < t ? low : high) = middle;
    }
    return bezier(0, 1, (low + high) / 2);
}

} // namespace

std::chrono::milliseconds stepLength(int step) {
    const auto start = [](int index) {
        return (2 * index * cycle.count() + stepsPerBreath) / (2 * stepsPerBreath); // to the nearest
    };
    const int wrapped = ((step % stepsPerBreath) + stepsPerBreath) % stepsPerBreath;
    return std::chrono::milliseconds(start(wrapped + 1) - start(wrapped));
}

double opacity(double phase) {
    if (!std::isfinite(phase)) {
        return 1;
    }
    const double wrapped = phase - std::floor(phase);
    const double held = std::floor(wrapped * stepsPerBreath) / stepsPerBreath;
    // Key values 1, faintest, 1 at key times 0, 0.5, 1 of the eased progress.
    const double progress = easeInEaseOut(held);
    const double fromMiddle = std::abs(2 * progress - 1);
    return faintest + (1 - faintest) * fromMiddle;
}

} // namespace kestrovane::SearchInsertionBreath
