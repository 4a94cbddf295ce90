// Ranking the launcher's catalogue on every keystroke: the visible-list build over
// catalogues of 500, 5,000 and 50,000 commands for queries of one to four words,
// and over 5,000 commands for queries of 2,000 characters and a pasted megabyte.
// The aim is under 3.5 ms of CPU at 50,000 commands for one word, on one core.
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

constexpr std::array words = {
    "open",     "mail",     "calendar", "notes",   "music",   "photo",   "studio",  "terminal", "code",    "editor",
    "browser",  "firefox",  "chrome",   "safari",  "files",   "manager", "system",  "settings", "display", "sound",
    "network",  "printer",  "camera",   "weather", "maps",    "clock",   "timer",   "backup",   "disk",    "utility",
    "monitor",  "activity", "console",  "design",  "draw",    "paint",   "office",  "writer",   "sheet",   "slides",
    "project",  "planner",  "budget",   "bank",    "chat",    "video",   "player",  "recorder", "stream",  "game",
    "chess",    "cards",    "puzzle",   "reader",  "book",    "library", "podcast", "radio",    "news",    "feed",
    "password", "vault",    "secure",   "remote",  "desktop", "share",   "sync",    "cloud",    "drive",   "archive",
    "extract",  "compress", "image",    "viewer",  "scanner", "font",    "color",   "picker",   "screen",  "capture",
    "shot",     "timer",    "alarm",    "stop",    "watch",   "journal", "diary",   "todo",     "task",    "list",
    "mind",     "map",      "graph",    "chart",   "data",    "base",    "query",   "server",   "client",
};

constexpr std::array categories = {CommandCategory::applications, CommandCategory::applications,
                                   CommandCategory::applications, CommandCategory::system,
                                   CommandCategory::extensions,   CommandCategory::calendarEvents};

std::vector<LauncherCommand> makeCatalogue(std::size_t count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> titleLength(1, 4);
    std::uniform_int_distribution<std::size_t> category(0, categories.size() - 1);
    std::uniform_int_distribution<int> priority(0, 3);
    std::vector<LauncherCommand> commands;
    commands.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        std::string title;
        for (int part = titleLength(random); part > 0; --part) {
            std::string piece = words[word(random)];
            piece[0] = static_cast<char>(piece[0] - 'a' + 'A');
            title += (title.empty() ? "" : " ") + piece;
        }
        LauncherCommandPresentation presentation;
        presentation.title = title;
        presentation.subtitle = std::string("/usr/share/applications/") + words[word(random)] + ".desktop";
        const auto id = "command:" + std::to_string(index);
        commands.emplace_back(
            LauncherCommandIdentity(id, categories[category(random)]), std::move(presentation),
            LauncherCommandContent(), std::nullopt,
            LauncherCommandSearchMetadata({words[word(random)], words[word(random)]}, priority(random)),
            LauncherCommandExecution{CommandAction::Noop{id}, true});
    }
    return commands;
}

// Typed prefixes of common words, one to four of them.
constexpr std::array queries = {"ma", "ma ed", "ma ed op", "ma ed op co"};

void BM_VisibleCommandsBuild(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto* query = queries[static_cast<std::size_t>(state.range(1)) - 1];
    VisibleCommandsSnapshot snapshot;
    snapshot.commands = CommandCatalog::make(makeCatalogue(count));
    snapshot.query = query;
    snapshot.usageCounts = {{"command:7", 3}, {"command:42", 12}};
    // Prepared once per catalogue, not per keystroke.
    snapshot.commands->prepareForQueries();
    const CancellationToken token; // checked per command, as on the worker pool
    std::size_t shown = 0;
    for (auto _ : state) {
        auto result = LauncherVisibleCommandsBuilder::build(snapshot, &token);
        shown = result.visibleCommands.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_VisibleCommandsBuild)
    ->ArgsProduct({{500, 5'000, 50'000}, {1, 2, 3, 4}})
    ->ArgNames({"commands", "words"})
    ->Unit(benchmark::kMillisecond);

// The ranking alone, which reads the shared catalogue without copying a command.
void BM_CatalogueRanking(benchmark::State& state) {
    const auto catalog = CommandCatalog::make(makeCatalogue(static_cast<std::size_t>(state.range(0))));
    const auto* query = queries[static_cast<std::size_t>(state.range(1)) - 1];
    catalog->prepareForQueries();
    const std::vector<LauncherCommand> further;
    const CancellationToken token;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandScorer::rank(*catalog, further, query, &token));
    }
}
BENCHMARK(BM_CatalogueRanking)
    ->ArgsProduct({{500, 5'000, 50'000}, {1, 2, 3, 4}})
    ->ArgNames({"commands", "words"})
    ->Unit(benchmark::kMillisecond);

// A 2,000-character query, the 32,767 characters a Qt text field keeps at most, and
// a megabyte of text, made of words the catalogue holds, so no command is dropped
// early; every repeat of a word scores the same, so repeats cost nothing more.
std::string longQuery(std::size_t bytes) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    std::string query;
    while (query.size() < bytes) {
        query += std::string(words[word(random)]).substr(0, 2) + " ";
    }
    query.resize(bytes);
    return query;
}

void BM_LongQueryBuild(benchmark::State& state) {
    VisibleCommandsSnapshot snapshot;
    snapshot.commands = CommandCatalog::make(makeCatalogue(5'000));
    snapshot.query = state.range(0) == 0 ? std::string(2'000, 'a') + " ma" : longQuery(state.range(0));
    (void)snapshot.commands->titleOrder();
    const CancellationToken token;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LauncherVisibleCommandsBuilder::build(snapshot, &token));
    }
}
BENCHMARK(BM_LongQueryBuild)
    ->Arg(0)
    ->Arg(2'000)
    ->Arg(32'767)
    ->Arg(1 << 20)
    ->ArgName("bytes")
    ->Unit(benchmark::kMillisecond);

// The one-time preparation of a new catalogue's title order.
void BM_CatalogueTitleOrder(benchmark::State& state) {
    const auto commands = makeCatalogue(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto catalog = CommandCatalog::make(commands);
        state.ResumeTiming();
        benchmark::DoNotOptimize(catalog->titleOrder());
        state.PauseTiming();
        catalog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueTitleOrder)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The one-time packing of a new catalogue's search texts.
void BM_CatalogueSearchTable(benchmark::State& state) {
    const auto commands = makeCatalogue(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const CommandSearchTable table(commands);
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(BM_CatalogueSearchTable)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
