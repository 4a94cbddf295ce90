/*
 * Measures the two costs of searching a catalogue of 10,000 commands: building the commands with
 * their search data, and scoring a two-word query against them. Both benchmarks generate the same
 * texts first and turn them into commands through one helper. The first does that conversion
 * inside the timed loop; the second does it beforehand and times only the scoring.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

constexpr std::size_t catalogueSize = 10'000;

// Titles, subtitles and keywords shaped like a real catalogue: applications,
// system commands and extension commands, with some non-Latin text.
struct CommandText {
    std::string title;
    std::string subtitle;
    std::vector<std::string> keywords;
};

std::vector<CommandText> catalogueTexts() {
    const std::array<const char*, 8> words = {
        "Open", "Google", "Chrome", "Settings", "Caf\u00e9", "\u0424\u0430\u0439\u043b", "Wi-Fi", "Terminal"};
    std::vector<CommandText> texts;
    texts.reserve(catalogueSize);
    for (std::size_t index = 0; index < catalogueSize; ++index) {
        // The index picks the first word and its eighth the second: 10 gives "Chrome Google 10".
        // Word pairs repeat after 64 entries, so the trailing number is what keeps titles
        // distinct.
        const std::string title = std::string(words[index % words.size()]) + " " +
                                  words[(index / words.size()) % words.size()] + " " + std::to_string(index);
        texts.push_back({title, "Extension command " + std::to_string(index % 97), {"Internet", "WWW", "Tools"}});
    }
    return texts;
}

LauncherCommand makeCommand(const CommandText& text, std::size_t index) {
    return LauncherCommand(LauncherCommandIdentity("extension:" + std::to_string(index), CommandCategory::extensions),
                           {.title = text.title, .subtitle = text.subtitle}, {}, std::nullopt,
                           LauncherCommandSearchMetadata(text.keywords, 0), {CommandAction::OpenSettings{}});
}

// Copying the texts into the commands and destroying the previous pass's commands are part of the
// time.
void BuildingTheIndexOfTenThousandCommands(benchmark::State& state) {
    const auto texts = catalogueTexts();
    for (auto _ : state) {
        std::vector<LauncherCommand> commands;
        // Reserved up front so that moving commands during growth is not measured.
        commands.reserve(texts.size());
        for (std::size_t index = 0; index < texts.size(); ++index) {
            commands.push_back(makeCommand(texts[index], index));
        }
        benchmark::DoNotOptimize(commands.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BuildingTheIndexOfTenThousandCommands)->Unit(benchmark::kMillisecond);

void ScoringATwoTokenQueryAgainstTenThousandCommands(benchmark::State& state) {
    const auto texts = catalogueTexts();
    std::vector<LauncherCommand> commands;
    commands.reserve(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        commands.push_back(makeCommand(texts[index], index));
    }
    // Tokens are brought into search form once, before timing, as one query serves all commands.
    const std::array<std::string, 2> tokens = {LauncherCommandSearchIndex::searchForm("chr"),
                                               LauncherCommandSearchIndex::searchForm("caf\u00e9")};
    for (auto _ : state) {
        std::int64_t matches = 0;
        for (const auto& command : commands) {
            // A command counts only if every token scores; the first miss ends its check and
            // discards the partial total. "Café Chrome 20" holds both words.
            std::int64_t total = 0;
            bool matched = true;
            for (const auto& token : tokens) {
                const auto score = command.search().score(token);
                if (!score) {
                    matched = false;
                    break;
                }
                total += *score;
            }
            matches += matched ? total : 0;
        }
        // Using the sum keeps the compiler from dropping the scoring.
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * commands.size()));
}
BENCHMARK(ScoringATwoTokenQueryAgainstTenThousandCommands)->Unit(benchmark::kMicrosecond);

} // namespace
