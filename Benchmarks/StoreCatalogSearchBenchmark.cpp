/*
 * Times a store page request from call to callback over a generated catalogue of 2,000 extensions.
 * The catalogue is written to the repository's cache file, one untimed request warms the memory
 * cache, and the loop then repeats that request. Worker and main-thread tasks sit in manual queues
 * that the benchmark drains itself, so everything runs on one thread in a fixed order. The
 * registrations differ only in their query.
 */
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogCache.hpp"
#include "Support/ManualExecutor.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kestrovane;

namespace {

constexpr int catalogueSize = 2'000;
constexpr std::array<const char*, 8> words = {"GitHub", "Timer",  "Notes", "Spotify",
                                              "Docker", "Linear", "Color", "Clipboard"};

// Builds the same catalogue each time by cycling through the eight words, so each word heads 2,000
// / 8 = 250 extensions. For example, n = 9 takes word 1 and becomes "Timer Helper 9" by author9,
// with 9 % 7 = 2 commands.
RaycastStoreCatalogCache catalogue() {
    RaycastStoreCatalogCache cache;
    for (int n = 0; n < catalogueSize; ++n) {
        const auto* word = words[static_cast<std::size_t>(n) % words.size()];
        cache.extensions.push_back({.slug = fmt::format("extension-{}", n),
                                    .packageName = fmt::format("package-{}", n),
                                    .title = fmt::format("{} Helper {}", word, n),
                                    .description = fmt::format("Works with {} items, number {}", word, n),
                                    .author = fmt::format("author{}", n % 300),
                                    .categories = {"Productivity", "Developer Tools"},
                                    .keywords = {fmt::format("{}-keyword", word), "tool"},
                                    .commandCount = n % 7});
    }
    return cache;
}

// A page request over a warm memory cache: one look at the cache file's
// attributes, the search and 40 commands. Goal: under 5 ms.
void warmStorePage(benchmark::State& state, const char* query) {
    char folderTemplate[] = "/tmp/kestrovane-catalog-benchmark-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(folderTemplate);
    // The repository is given raw pointers to the clock, pool and executor. They are declared
    // before it so that they are destroyed after it.
    FakeClock clock;
    ManualExecutor executor(clock);
    ManualWorkerPool pool;
    const RaycastCatalogRepository repository({.directories = {root},
                                               .fileSystem = std::make_shared<LiveStoreFileSystem>(),
                                               .clock = &clock,
                                               .workers = &pool,
                                               .mainExecutor = &executor});
    // The file must be in place before the first request, since it is the source of the extensions
    // to search.
    writeFileAtomically(repository.cacheFile(), catalogue().encoded());
    int answered = 0;
    const auto request = [&] {
        repository.loadStorePage(query, 0, 40, {}, {}, [&](AsyncResult<StorePage> page) {
            answered += page.failed() ? 0 : static_cast<int>(page.value().commands.size());
        });
        // Order matters: the pool does the queued work first, then the executor runs what that
        // work posted back to the main thread. Both finish before request returns, so the
        // callback's references to local variables stay valid.
        pool.runAll();
        executor.runUntilIdle();
    };
    request();
    for (auto _ : state) {
        request();
    }
    // Using the total keeps the compiler from discarding the counting. A failed page adds 0 to it
    // and does not stop the benchmark.
    benchmark::DoNotOptimize(answered);
    std::filesystem::remove_all(root);
}
BENCHMARK_CAPTURE(warmStorePage, emptyQuery, "")->Unit(benchmark::kMillisecond);
// "git" occurs in the GitHub group's titles, "timer helper" needs two words from one title, and
// "zzz" occurs in no generated text, so the search finds no extension to return.
BENCHMARK_CAPTURE(warmStorePage, oneWord, "git")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(warmStorePage, twoWords, "timer helper")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(warmStorePage, matchingNothing, "zzz")->Unit(benchmark::kMillisecond);

} // namespace
