#pragma once

namespace kestrovane {

// Hands the heap pages that freed allocations left behind back to the system, in
// every malloc arena. Takes a few milliseconds: call it while nothing is on screen.
void releaseFreedHeapMemory();

} // namespace kestrovane
