#include "Platform/Memory/FreedHeapRelease.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace kestrovane {
namespace {

std::size_t residentBytes() {
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> sizePages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(FreedHeapReleaseTests, FreedHeapPagesLeaveTheResidentSet) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc keeps freed pages resident";
#endif
    // Blocks small enough to come from the heap, not from mappings of their own.
    constexpr std::size_t blockSize = 16 * 1024;
    constexpr std::size_t freedBytes = 64 * 1024 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks;
    volatile char sink = 0;
    for (std::size_t allocated = 0; allocated < freedBytes; allocated += blockSize) {
        auto& block = blocks.emplace_back(new char[blockSize]);
        std::memset(block.get(), 1, blockSize);
        sink = sink + block[blockSize / 2];
    }
    // Held above the freed blocks, so free() cannot hand them back by trimming the heap's top.
    const std::unique_ptr<char[]> above(new char[blockSize]);
    const auto whileHeld = residentBytes();
    blocks.clear();
    releaseFreedHeapMemory();

    // free() alone already returns about half of such a run of blocks; the release
    // must return nearly all of it.
    EXPECT_GT(whileHeld, residentBytes() + freedBytes * 3 / 4);
}

} // namespace
} // namespace kestrovane
