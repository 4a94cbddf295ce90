#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"

#include <gtest/gtest.h>
#include <unicode/uclean.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation made through operator new or ICU's allocator while
// `counting` is set; both forward to malloc, so installing them is harmless to
// the other tests of this program.
namespace {

std::atomic<bool> counting = false;
std::atomic<long> allocations = 0;

void count() {
    if (counting) {
        ++allocations;
    }
}

void* icuAllocate(const void*, std::size_t size) {
    count();
    return std::malloc(size);
}
void* icuReallocate(const void*, void* memory, std::size_t size) {
    count();
    return std::realloc(memory, size);
}
void icuFree(const void*, void* memory) {
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size) {
    count();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

TEST(ScoringAllocationTests, ScoringAllocatesNothing) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, icuAllocate, icuReallocate, icuFree, &status);
    ASSERT_TRUE(U_SUCCESS(status));

    using kestrovane::LauncherCommandSearchMetadata;
    const LauncherCommandSearchMetadata metadata({"Internet", "Caf\u00e9s"}, 0, "Caf\u00e9 au lait",
                                                 "Web \u0444\u0430\u0439\u043b");
    const char* tokens[] = {"caf", "caf\u00e9", "au", "lait", "\u0444\u0430", "internet", "s", "zzz"};
    (void)metadata.score("caf"); // the thread's character iterator is made once, on first use

    counting = true;
    int total = 0;
    for (const char* token : tokens) {
        total += metadata.score(token).value_or(0);
    }
    counting = false;

    EXPECT_EQ(total, 850 + 850 + 720 + 720 + 180 + 430 + 320);
    EXPECT_EQ(allocations.load(), 0);
}
