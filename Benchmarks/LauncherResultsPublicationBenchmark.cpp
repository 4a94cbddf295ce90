// The main thread's share of a keystroke's results, over 2,000 applications ("Tool …"
// and "Toil …"): from the ranked results the worker pool computed, handed to the main
// thread, to the result list's model ready to draw (the scene's snapshot and
// projection, the list's rows diffed into the model, the values of the rows a panel
// shows read as its delegates read them). The query switches between "t" and "to",
// each listing all 2,000 applications in a new order. The ranking itself runs on the
// pool and is not timed. Aim: a few milliseconds, so the list reaches the first frame
// after its debounce.
#include "KestrovaneCompositionTests/Launcher/AssemblyFixture.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace kestrovane;
using namespace kestrovane::test;

constexpr int applicationCount = 2000;
// About as many rows as the panel's list shows at once, and the rows laid out around them.
constexpr int drawnRowCount = 24;

// The rows' texts are measured in the views' fonts, which need the GUI application.
QGuiApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "LauncherResultsPublicationBenchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return application;
}

// The launcher over 2,000 applications with its scene published as the panel's views read it.
struct PublishedScene {
    PublishedScene() {
        guiApplication();
        for (int index = 0; index < applicationCount / 2; ++index) {
            for (const std::string name : {"Tool", "Toil"}) {
                const auto id = name + std::to_string(index);
                writeFile(f.root.path() / ("data/applications/org.example." + id + ".desktop"),
                          "[Desktop Entry]\nType=Application\nName=" + name + " " + std::to_string(index) +
                              "\nExec=true\n");
            }
        }
        f.model().start();
        f.settle();
        scene = std::make_unique<LauncherScenePublication>(LauncherScenePublicationDependencies{
            .model = f.assembly->sceneModel(),
            .results = f.assembly->searchResults(),
            .main = f.main,
            .onCommandCompleted = [] {},
            .accessoryDates =
                LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }),
            .schedule = LauncherContextSuggestion(*LocalCalendar::make("UTC", "en_US"), f.clock),
        });
        scene->commandList()->reportViewport(0, 60, 690, 420);
    }

    // Types `query` and lets the pool rank it: the results wait for the main thread.
    void rankOnPool(const std::string& query) {
        f.model().stateProjection().setQuery(query);
        f.main.advance(std::chrono::milliseconds(55));
        f.pool.runAll();
    }

    // The ranked results reach the main thread; the rows on screen are read as the list draws them.
    void publishAndRead() {
        f.main.runUntilIdle();
        auto& model = *scene->commandList()->model();
        for (int row = 0; row < std::min(drawnRowCount, model.rowCount()); ++row) {
            for (int role = Qt::UserRole; role < Qt::UserRole + static_cast<int>(model.roleNames().size()); ++role) {
                benchmark::DoNotOptimize(model.data(model.index(row), role));
            }
        }
    }

    // The file search's debounce passes and its (empty) results join the list.
    void finish() {
        f.main.advance(std::chrono::milliseconds(180));
        f.settle();
    }

    [[nodiscard]] std::size_t listed() { return f.displayedIDs().size(); }

    AssemblyFixture f;
    std::unique_ptr<LauncherScenePublication> scene;
};

void BM_PublishedResultsToDrawableList(benchmark::State& state) {
    PublishedScene scene;
    bool narrow = false;
    for (auto _ : state) {
        state.PauseTiming();
        narrow = !narrow;
        scene.rankOnPool(narrow ? "to" : "t");
        state.ResumeTiming();
        scene.publishAndRead();
        state.PauseTiming();
        scene.finish();
        if (scene.listed() < applicationCount) {
            state.SkipWithError("fewer than 2,000 results listed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PublishedResultsToDrawableList)->Unit(benchmark::kMillisecond);

} // namespace
