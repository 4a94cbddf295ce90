// One launcher-scene update over 1,000 results in 10 sections: the snapshot copied
// out of the model, the presentation projection with the lifecycle inputs the
// scene reads on every update, the publication (rows diffed into the list model,
// the grouped values, the surfaces' values and the result list's rows), and a
// one-character query change that narrows and reorders the list. The aim is well
// under 4 ms for each, so a keystroke or a new 1,000-result snapshot reaches the
// next frame inside 16 ms.
#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/Scene/LauncherSceneLifecycleModifier.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherSnapshotValueMapper.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueMapper.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "LauncherFeature/Views/ToolkitTextMeasurer.hpp"
#include "Support/ManualExecutor.hpp"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kestrovane;

namespace {

constexpr int sectionCount = 10;
constexpr int resultCount = 1000;

LauncherCommand result(int index) {
    const auto name = "Tool " + std::to_string(index);
    return LauncherCommand(LauncherCommandIdentity("app:" + std::to_string(index), CommandCategory::applications),
                           {.title = name, .subtitle = "/usr/share/applications/tool-" + std::to_string(index)},
                           LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata({"tool"}, 0),
                           {CommandAction::Noop{name}, false});
}

// The model's side of a query: its ranked commands and the sections they are shown in.
struct Results {
    std::string query;
    CommandList commands;
    std::vector<CommandSection> sections;
};

// Every `stride`-th command of 1,000, the sections' order reversed when `reversed`.
Results results(std::string query, int stride, bool reversed) {
    Results made{std::move(query), {}, {}};
    std::vector<LauncherCommand> ranked;
    for (int section = 0; section < sectionCount; ++section) {
        std::vector<LauncherCommand> commands;
        for (int index = section; index < resultCount; index += sectionCount) {
            if ((index / sectionCount) % stride == 0) {
                commands.push_back(result(index));
            }
        }
        ranked.insert(ranked.end(), commands.begin(), commands.end());
        made.sections.push_back({.id = "section:" + std::to_string(section),
                                 .title = "Section " + std::to_string(section),
                                 .role = CommandSectionRole::Results{},
                                 .commands = std::move(commands)});
    }
    made.commands = std::move(ranked);
    if (reversed) {
        std::reverse(made.sections.begin(), made.sections.end());
    }
    return made;
}

// What the scene adapter copies out of the model for the search part; the other
// parts are a handful of fields.
LauncherSceneSnapshot snapshot(const Results& results) {
    LauncherSceneSnapshot made;
    made.search.query = results.query;
    made.search.visibleCommands = results.commands;
    made.search.visibleSections = results.sections;
    made.search.selectedCommand = results.commands.front();
    made.search.selectedCommandID = results.commands.front().id();
    return made;
}

void project(const LauncherSceneSnapshot& snapshot, const LauncherSceneState& state) {
    const LauncherScenePresentationProjection projection(snapshot, state);
    benchmark::DoNotOptimize(LauncherSceneLifecycleModifier::Inputs::of(projection));
    benchmark::DoNotOptimize(projection.listSections());
    benchmark::DoNotOptimize(projection.destination());
    benchmark::DoNotOptimize(projection.commandListBottomSafeArea());
}

// The surfaces' text is measured in the views' fonts, which need the GUI application.
QGuiApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "LauncherSceneBenchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return application;
}

// The publication's rebuild: projection, rows diffed into the list models, grouped values.
struct Publication {
    QGuiApplication& application = guiApplication();
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherSceneState state;
    LauncherSceneSnapshot shown;
    LauncherSceneSurfaceOperations operations{
        state, main, [this]() -> const LauncherSceneSnapshot& { return shown; }, {}};
    ToolkitTextMeasurer measurer;
    const LauncherContextSuggestion schedule{*LocalCalendar::make("UTC", "en_US"), clock};
    LauncherCommandListController list{
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }), {}};

    void publish(LauncherSceneSnapshot next) {
        shown = std::move(next);
        const LauncherScenePresentationProjection projection(shown, state);
        list.setSnapshot(LauncherSceneResultContentView::commandListSnapshot(projection), state.footerContentFrame());
        benchmark::DoNotOptimize(LauncherSnapshotValueMapper::values(projection, operations));
        benchmark::DoNotOptimize(LauncherSurfaceValueMapper::make(projection, measurer, nullptr, schedule));
        benchmark::DoNotOptimize(LauncherSceneLifecycleModifier::Inputs::of(projection));
    }
};

void BM_SceneSnapshot(benchmark::State& state) {
    const auto model = results("tool", 1, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(snapshot(model));
    }
}
BENCHMARK(BM_SceneSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SceneProjection(benchmark::State& state) {
    const auto shown = snapshot(results("tool", 1, false));
    const LauncherSceneState sceneState;
    for (auto _ : state) {
        project(shown, sceneState);
    }
}
BENCHMARK(BM_SceneProjection)->Unit(benchmark::kMicrosecond);

void BM_ScenePublication(benchmark::State& state) {
    const auto shown = snapshot(results("tool", 1, false));
    Publication publication;
    publication.publish(shown);
    for (auto _ : state) {
        publication.publish(shown); // an update that changed nothing in the list
    }
}
BENCHMARK(BM_ScenePublication)->Unit(benchmark::kMicrosecond);

// "tool" to "tools" and back: half the rows go and the sections reverse, then return.
void BM_SceneOneCharacterQueryChange(benchmark::State& state) {
    const auto wide = results("tool", 1, false);
    const auto narrow = results("tools", 2, true);
    Publication publication;
    publication.publish(snapshot(wide));
    bool isNarrow = false;
    for (auto _ : state) {
        isNarrow = !isNarrow;
        const auto& next = isNarrow ? narrow : wide;
        auto shown = snapshot(next);
        project(shown, publication.state);
        publication.publish(std::move(shown));
    }
}
BENCHMARK(BM_SceneOneCharacterQueryChange)->Unit(benchmark::kMicrosecond);

} // namespace
