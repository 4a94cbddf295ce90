// The ignore rules one search applies: the default patterns over 10,000 paths, and the
// ignore files of a home with 50 projects over 2,000 paths. The aim: judging the
// candidates of a search (at most 64 per scope) and the folders a walk meets stays
// far below the 300 ms the walk may take, so a rule never costs the user a result.
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileSearchScopeFilter.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

// 1,000 folders of 10 files, four to seven folders deep, a few of them under folders the rules drop.
std::vector<std::string> relativePaths(int count) {
    static const std::vector<std::string> folders = {
        "src/app", "docs/guide/en", "build/out", "node_modules/pkg/lib", "tmp/session", "assets/img/icons/small"};
    std::vector<std::string> paths;
    for (int index = 0; index < count; ++index) {
        const auto project = "project-" + std::to_string(index % 50);
        const auto& folder = folders[static_cast<std::size_t>(index / 10) % folders.size()];
        paths.push_back(project + "/" + folder + "/part-" + std::to_string(index / 60) + "/file-" +
                        std::to_string(index % 10) + (index % 7 == 0 ? ".log" : ".txt"));
    }
    return paths;
}

// Judges every path as one search does: one memo, one filter for the scope.
void judge(benchmark::State& state, const std::string& home, const std::vector<std::string>& paths,
           bool useIgnoreFiles) {
    const FileSearchIgnorePolicy policy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
    auto preferences = FileSearchPreferenceDefaults::preferences();
    preferences.useIgnoreFiles = useIgnoreFiles;
    const auto patterns = IgnorePatternList::userPatterns(preferences.ignorePatterns);
    std::size_t dropped = 0;
    for (auto _ : state) {
        FileSearchIgnorePolicy::Memo memo;
        FileSearchScopeFilter filter(policy, home, patterns, preferences, memo);
        dropped = 0;
        for (const auto& path : paths) {
            dropped += filter.drops(path, false) ? 1 : 0;
        }
        benchmark::DoNotOptimize(dropped);
    }
    state.counters["dropped"] = static_cast<double>(dropped);
}

void BM_IgnoreRulesDefaultPatterns10000Paths(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const auto& relative : relativePaths(10'000)) {
        paths.push_back("/home/al/" + relative);
    }
    judge(state, "/home/al", paths, false);
}
BENCHMARK(BM_IgnoreRulesDefaultPatterns10000Paths)->Unit(benchmark::kMillisecond);

void BM_IgnoreRulesIgnoreFiles2000Paths(benchmark::State& state) {
    static const fs::path home = [] {
        std::string pattern = (fs::temp_directory_path() / "kestrovane-ignore-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        const fs::path made = pattern;
        std::ofstream(made / ".gitignore") << "*.log\nnode_modules/\n";
        for (int project = 0; project < 50; ++project) {
            const auto folder = made / ("project-" + std::to_string(project));
            fs::create_directories(folder / "docs");
            std::ofstream(folder / ".gitignore") << "# build output\n/build/\ndist/\n!keep.log\n";
            std::ofstream(folder / "docs/.ignore") << "drafts/\n*.tmp\n";
        }
        for (const auto& relative : relativePaths(2'000)) {
            fs::create_directories((made / relative).parent_path());
            std::ofstream(made / relative) << "x";
        }
        return made;
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(home, ignored);
        }
    } cleanup;
    std::vector<std::string> paths;
    for (const auto& relative : relativePaths(2'000)) {
        paths.push_back((home / relative).string());
    }
    judge(state, home.string(), paths, true);
}
BENCHMARK(BM_IgnoreRulesIgnoreFiles2000Paths)->Unit(benchmark::kMillisecond);

} // namespace
