#include "Platform/Processes/CappedLineBuffer.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace kestrovane;

namespace {

constexpr std::size_t outputLimit = 64 * 1024 * 1024;
constexpr std::size_t chunkSize = 64 * 1024;

// An extension's answer of 64 MiB arriving in 64 KiB reads, its newline in the
// last byte: the buffer searches each byte once. Goal: under 100 ms.
void splitSixtyFourMebibyteLine(benchmark::State& state) {
    const std::string chunk(chunkSize, 'x');
    std::string last = chunk;
    last.back() = '\n';
    for (auto _ : state) {
        CappedLineBuffer buffer(outputLimit);
        for (std::size_t read = chunkSize; read < outputLimit; read += chunkSize) {
            benchmark::DoNotOptimize(buffer.append(chunk));
        }
        const auto lines = buffer.append(last);
        if (!lines || lines->size() != 1 || lines->front().size() != outputLimit - 1) {
            state.SkipWithError("the line did not come out whole");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outputLimit));
}
BENCHMARK(splitSixtyFourMebibyteLine)->Unit(benchmark::kMillisecond);

// The same bytes only appended to a string: the cost of taking 64 MiB into fresh
// memory, which the split cannot go below. Where page faults are slow (a loaded
// or sandboxed machine) this alone can exceed the goal above; the split should
// then stay close to it.
void appendSixtyFourMebibytes(benchmark::State& state) {
    const std::string chunk(chunkSize, 'x');
    for (auto _ : state) {
        std::string whole;
        for (std::size_t read = 0; read < outputLimit; read += chunkSize) {
            whole.append(chunk);
        }
        benchmark::DoNotOptimize(whole.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outputLimit));
}
BENCHMARK(appendSixtyFourMebibytes)->Unit(benchmark::kMillisecond);

} // namespace
