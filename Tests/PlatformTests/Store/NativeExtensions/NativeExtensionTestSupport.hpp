#pragma once

#include "Support/WaitingExecutor.hpp"

#include <sys/types.h>

namespace kestrovane::test {

// Waits until `process` has exited (30 seconds at most); it may wait to be reaped.
[[nodiscard]] bool waitUntilGone(pid_t process);

// Children of this test process, exited-but-unreaped ones included.
[[nodiscard]] int childProcessCount();

} // namespace kestrovane::test
