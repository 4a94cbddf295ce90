#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <chrono>
#include <functional>

namespace kestrovane {

// Timed animations of the launcher panel, so the panel's logic can be driven step by
// step in tests. Main thread only.
struct PanelAnimationClient {
    using Step = std::function<void(double progress)>;

    // A timing curve from (0, 0) to (1, 1) through two control points.
    struct CubicBezier {
        double x1 = 0;
        double y1 = 0;
        double x2 = 1;
        double y2 = 1;
    };

    // Calls `step` with the eased progress from 0 to 1 over `duration`, then
    // `completion`. Cancelling the returned token stops it; the completion then never runs.
    std::function<CancellationToken(std::chrono::milliseconds duration, CubicBezier easing, Step step,
                                    OnceCallable<void()> completion)>
        run;

    // Qt's animation timer.
    [[nodiscard]] static PanelAnimationClient live();
};

} // namespace kestrovane
