#pragma once

namespace kestrovane {

// Hands the heap pages that freed allocations left behind back to the system, in
// every malloc arena. Takes a few milliseconds: call it while nothing is on screen.
void releaseFreedHeapMemory();

// Caps malloc at two arenas that all threads share. glibc gives each thread that
// allocates an arena of its own (up to eight per core) and keeps it after the thread
// ends; the release above cannot return the free space at the top of those arenas,
// and the worker threads that come and go at start would leave a dozen of them
// behind. Call before the first thread starts.
void shareHeapArenasAmongThreads();

} // namespace kestrovane
