#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace kestrovane;

namespace {

constexpr std::size_t sourceSize = 600'000;

RaycastCommandManifest command(std::string mode) {
    RaycastCommandManifest manifest;
    manifest.name = "bundle";
    manifest.mode = std::move(mode);
    return manifest;
}

StoreExtensionCommandAnalysis analyzed(const std::string& mode, const std::string& source) {
    static const SystemClock clock;
    const RaycastCommandSourceAnalyzer analyzer{clock};
    return analyzer.analyze(
        command(mode),
        RaycastCommandSource{.entryPoint = "src/bundle.tsx", .entrySource = source, .combinedSource = source});
}

// A bundled command of ordinary code: declarations, calls, markup. Goal: under 250 ms.
void analyseBundledSource(benchmark::State& state) {
    const std::string block = "const label_N = 'Item';\nexport function render(items) {\n"
                              "  return items.map((item) => <List.Item key={item.id} title={item.name} />);\n}\n"
                              "await showToast({ style: Toast.Style.Success, title: label_N });\n";
    std::string source = "import { List, showToast, Toast } from \"@raycast/api\";\n";
    while (source.size() < sourceSize) {
        source += block;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyzed("no-view", source));
    }
}
BENCHMARK(analyseBundledSource)->Unit(benchmark::kMillisecond);

// A source built to make the option searches backtrack: one call whose object
// never closes on its line. The per-search step limit and the analysis deadline
// bound it; it must not take much longer than the deadline.
void analysePathologicalSource(benchmark::State& state) {
    std::string source = "Clipboard.copy({";
    while (source.size() < sourceSize) {
        source += " text text text:";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyzed("no-view", source));
    }
}
BENCHMARK(analysePathologicalSource)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
