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

void shareHeapArenasAmongThreads() {
#if defined(__GLIBC__)
    constexpr int sharedArenas = 2;
    mallopt(M_ARENA_MAX, sharedArenas);
#endif
}

} // namespace kestrovane
