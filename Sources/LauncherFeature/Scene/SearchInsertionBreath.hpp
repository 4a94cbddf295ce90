#pragma once

#include <chrono>

namespace kestrovane {

// How the query field's caret glow breathes: from full strength down to 0.18 and
// back every 1.16 s, eased in and out over the breath. The curve is held in
// `stepsPerBreath` steps, about twenty a second, so a breath asks its window for that
// many frames, not one per display refresh: a slow fade of a thin bar looks as smooth.
namespace SearchInsertionBreath {

inline constexpr std::chrono::milliseconds cycle{1160};
inline constexpr int stepsPerBreath = 24; // even: the faintest step falls halfway
inline constexpr double faintest = 0.18;
// Three steps take a whole number of milliseconds, so a breath stepped by millisecond
// timers keeps its length.
static_assert(stepsPerBreath % 3 == 0 && cycle.count() * 3 % stepsPerBreath == 0);

// The time from the start of step `step` of a breath to the next, each step starting
// at the millisecond nearest its share of the breath: 48, 49, 48, 48, 49, 48, …
[[nodiscard]] std::chrono::milliseconds stepLength(int step);

// The glow's opacity `phase` of the way through a breath (0 to 1; wraps around),
// at the start of the step it falls in. Equal for every phase of one step.
[[nodiscard]] double opacity(double phase);

} // namespace SearchInsertionBreath

} // namespace kestrovane
