#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace kestrovane;

namespace {

// A manifest with `commands` commands, each with a keyword and a preference, as
// store manifests write them.
std::string manifest(std::size_t commands) {
    std::string text = R"({"name":"many","title":"Many","description":"Many commands.","commands":[)";
    for (std::size_t index = 0; index < commands; ++index) {
        const auto name = "command-" + std::to_string(index);
        text += std::string(index > 0 ? "," : "") + R"({"name":")" + name + R"(","title":"Command )" +
                std::to_string(index) + R"(","description":"Runs one thing.","mode":"view","keywords":["one"],)" +
                R"("preferences":[{"name":"p","title":"P","type":"textfield","required":false}]})";
    }
    return text + "]}";
}

// The largest manifest an import takes in. Goal: under 20 ms.
void decodeManifestAtTheCommandLimit(benchmark::State& state) {
    const auto text = manifest(RaycastImportLimits::commands);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RaycastSourceBundleLoader::decodeManifest(text, "package.json"));
    }
}
BENCHMARK(decodeManifestAtTheCommandLimit)->Unit(benchmark::kMillisecond);

// 200,000 commands in a manifest below the size limit would take minutes to import;
// it is refused before one is decoded. Goal: under 100 ms.
void refuseManifestPastTheCommandLimit(benchmark::State& state) {
    std::string text = R"({"name":"many","title":"Many","description":"Many.","commands":[)";
    for (std::size_t index = 0; index < 200'000; ++index) {
        text += index > 0 ? ",{}" : "{}";
    }
    text += "]}";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(RaycastSourceBundleLoader::decodeManifest(text, "package.json"));
        } catch (const std::exception&) {
        }
    }
}
BENCHMARK(refuseManifestPastTheCommandLimit)->Unit(benchmark::kMillisecond);

// A 100 MiB manifest is refused from its size alone, never read. Goal: under 1 ms.
void refuseManifestPastTheSizeLimit(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "kestrovane-benchmark-package.json";
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, 100 * 1'048'576);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(RaycastSourceBundleLoader::loadManifest(path));
        } catch (const std::exception&) {
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(refuseManifestPastTheSizeLimit)->Unit(benchmark::kMicrosecond);

} // namespace
