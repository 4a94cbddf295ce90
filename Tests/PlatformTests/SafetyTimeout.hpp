#pragma once

#include <chrono>

namespace kestrovane::test {

// How long a test waits for another thread or process before it fails rather than hangs.
inline constexpr std::chrono::seconds safetyTimeout{30};

} // namespace kestrovane::test
