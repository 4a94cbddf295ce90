// The calculator's inline answer, computed on every keystroke: an arithmetic,
// a date, a colour and a query without an answer. Each must stay well under 1 ms.
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorCommandProvider.hpp"

#include <benchmark/benchmark.h>

using namespace kestrovane;

namespace {

// Runs one query through a provider built over an in-memory store. The expectation is checked on
// every pass, so a query that takes the wrong path ends in an error instead of a misleadingly
// short time.
void runQuery(benchmark::State& state, std::string_view query, bool expectsAnswer) {
    InMemoryUserDefaultsStore defaults;
    // The colour query expects an answer, so detection is switched on here rather than left to a
    // default.
    defaults.setBool("calculator.isColorDetectionEnabled", true);
    const LauncherCalculatorCommandProvider provider(CalculatorPreferencesClient::live(defaults));
    // One moment serves every pass: "next friday" keeps the same meaning and the clock read stays
    // untimed.
    const auto now = std::chrono::system_clock::now();
    for (auto _ : state) {
        auto command = provider.command(query, now);
        if (command.has_value() != expectsAnswer) {
            state.SkipWithError("the query was answered differently than expected");
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
        benchmark::DoNotOptimize(command);
    }
}

void BM_CalculatorArithmetic(benchmark::State& state) {
    runQuery(state, "what is (12.5 * 3 + 4^2) / 7 - 10%", true);
}
BENCHMARK(BM_CalculatorArithmetic)->Unit(benchmark::kMicrosecond);

void BM_CalculatorDate(benchmark::State& state) {
    runQuery(state, "next friday", true);
}
BENCHMARK(BM_CalculatorDate)->Unit(benchmark::kMicrosecond);

void BM_CalculatorColor(benchmark::State& state) {
    runQuery(state, "hsl(120deg 100% 25% / 50%)", true);
}
BENCHMARK(BM_CalculatorColor)->Unit(benchmark::kMicrosecond);

void BM_CalculatorNoAnswer(benchmark::State& state) {
    runQuery(state, "open the quarterly report", false);
}
BENCHMARK(BM_CalculatorNoAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
