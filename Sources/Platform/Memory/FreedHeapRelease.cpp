#include "Platform/Memory/FreedHeapRelease.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kestrovane {

void releaseFreedHeapMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed pages inside its arenas (one per thread that allocated), so
    // what the views and the render thread freed would otherwise stay resident.
    malloc_trim(0);
#endif
}

void returnLargeAllocationsWhenFreed() {
#if defined(__GLIBC__)
    // glibc's threshold would otherwise rise to the size of each large block freed,
    // after which blocks of that size come from the heap and stay resident when freed.
    // Setting it fixes it at its starting 128 KiB.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace kestrovane
