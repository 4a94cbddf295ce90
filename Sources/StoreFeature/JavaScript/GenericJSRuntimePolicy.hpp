#pragma once

#include <chrono>
#include <cstddef>

namespace kestrovane {

// The tuning values of the JavaScript runtime.
struct GenericJSRuntimePolicy {
    // Pause between two asks for a command's first content, and how long to ask.
    std::chrono::nanoseconds pollInterval = std::chrono::milliseconds(50);
    std::chrono::nanoseconds initialContentTimeout = std::chrono::seconds(30);
    // Longest time one request may take once it holds its session's gate.
    std::chrono::nanoseconds requestTimeout = std::chrono::seconds(45);
    // A session without a request for this long is stopped.
    std::chrono::nanoseconds idleSessionTimeout = std::chrono::seconds(60);
    // Most unread host output before a request fails.
    std::size_t maximumResponseBytes = 16'777'216;
};

} // namespace kestrovane
