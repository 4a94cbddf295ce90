#pragma once

namespace kestrovane {

// Hands the heap pages that freed allocations left behind back to the system, in
// every malloc arena. Takes a few milliseconds: call it while nothing is on screen.
void releaseFreedHeapMemory();

// Keeps every large allocation (a painted image, a window's layer) in a mapping of its
// own, returned to the system the moment it is freed. Call it first in `main`.
void returnLargeAllocationsWhenFreed();

} // namespace kestrovane
