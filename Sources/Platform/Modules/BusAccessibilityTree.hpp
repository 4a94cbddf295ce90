#pragma once

#include "CallsFeature/AccessibilityTree.hpp"

#include <chrono>

namespace kestrovane {

// Other applications' trees read over the desktop's accessibility bus, where every
// call waits for an answer at most `timeout`.
class BusAccessibilityTree : public AccessibilityTree {
public:
    // Every later call waits at most `timeout`. The bus library keeps one time-out for
    // the whole process: callers sharing the tree set theirs before they read.
    virtual void setTimeout(std::chrono::milliseconds timeout) = 0;
    [[nodiscard]] virtual std::chrono::milliseconds timeout() const = 0;
};

} // namespace kestrovane
