#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "SoftwareQuickViews.hpp"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace kestrovane;

constexpr int rowCount = 1000;
constexpr int sectionCount = 10;

LauncherCommand row(int index) {
    const auto id = "row:" + std::to_string(index);
    LauncherCommandPresentation presentation{
        .title = "Command " + std::to_string(index), .subtitle = "Extension", .icon = {.systemImage = "app.fill"}};
    presentation.accessory.text = std::to_string(index % 60) + "m";
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications), std::move(presentation), {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{id}, false});
}

// A thousand rows in ten titled sections; `reversedHalves` reverses every other section.
LauncherCommandListSnapshot thousandRows(bool reversedHalves = false) {
    LauncherCommandListSnapshot snapshot;
    for (int section = 0; section < sectionCount; ++section) {
        std::vector<LauncherCommand> rows;
        for (int index = 0; index < rowCount / sectionCount; ++index) {
            rows.push_back(row(section * (rowCount / sectionCount) + index));
        }
        if (reversedHalves && section % 2 == 1) {
            std::ranges::reverse(rows);
        }
        snapshot.sections.push_back({.id = "section:" + std::to_string(section),
                                     .title = "Section " + std::to_string(section),
                                     .role = CommandSectionRole::Results{},
                                     .commands = std::move(rows)});
    }
    snapshot.selectedCommandID = "row:0";
    snapshot.shouldScrollToSelection = true;
    return snapshot;
}

// Every list here is made from the warm engine, as the panel's is.
QQmlComponent& listComponent() {
    static auto& component = benchmarks::launcherComponent("LauncherCommandListView {}");
    return component;
}

// The launcher's panel: a software-rendered window made once at start and kept, as the
// panel is shown and hidden but never rebuilt. Its frames are grabbed as the benchmarks' "frame".
QQuickWindow& panelWindow() {
    static auto* window = [] {
        benchmarks::softwareQuickApplication();
        auto* made = new QQuickWindow;
        made->resize(700, 480);
        return made;
    }();
    return *window;
}

// A list made from the warm engine inside the panel.
struct PanelList {
    PanelList() {
        list.reset(qobject_cast<QQuickItem*>(listComponent().createWithInitialProperties(
            {{"controller", QVariant::fromValue(&controller)}, {"width", 700}, {"height", 480}})));
        list->setParentItem(panelWindow().contentItem());
    }

    static void frame() {
        QCoreApplication::processEvents();
        auto image = panelWindow().grabWindow();
        benchmark::DoNotOptimize(image);
    }

    LauncherCommandListController controller{
        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }), {}};
    std::unique_ptr<QQuickItem> list;
};

void ThousandRowsToFirstFrame(benchmark::State& state) {
    const auto snapshot = thousandRows();
    { // compiles the views and draws the panel once, as the launcher does at start
        PanelList warm;
        warm.controller.setSnapshot(snapshot, {});
        PanelList::frame();
    }
    for (auto _ : state) {
        auto list = std::make_unique<PanelList>();
        list->controller.setSnapshot(snapshot, {});
        PanelList::frame();
        state.PauseTiming(); // tearing the list down is not part of showing it
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("1,000 rows in 10 sections, list made from the warm engine in the panel and first frame drawn");
}
BENCHMARK(ThousandRowsToFirstFrame)->Unit(benchmark::kMillisecond);

// The list shows `first`, then each iteration sets the other snapshot and draws the frame.
void alternateToFrame(benchmark::State& state, const LauncherCommandListSnapshot& first,
                      const LauncherCommandListSnapshot& second) {
    PanelList list;
    list.controller.setSnapshot(first, {});
    PanelList::frame();
    int turn = 0;
    for (auto _ : state) {
        list.controller.setSnapshot(++turn % 2 ? second : first, {});
        PanelList::frame();
    }
}

void ReorderedSnapshotToFrame(benchmark::State& state) {
    alternateToFrame(state, thousandRows(), thousandRows(true));
    state.SetLabel("a new 1,000-row snapshot with half its sections reversed, to the next frame");
}
BENCHMARK(ReorderedSnapshotToFrame)->Unit(benchmark::kMillisecond);

// Typing a query's first letter: the same commands move from the root's section to the results'.
void NewSectionSnapshotToFrame(benchmark::State& state) {
    auto results = thousandRows(true);
    for (auto& section : results.sections) {
        section.id = "results:" + section.id;
    }
    alternateToFrame(state, thousandRows(), results);
    state.SetLabel("1,000 rows moved to sections of other ids, to the next frame");
}
BENCHMARK(NewSectionSnapshotToFrame)->Unit(benchmark::kMillisecond);

void SelectingTheLastRowToFrame(benchmark::State& state) {
    const auto top = thousandRows();
    auto last = top;
    last.selectedCommandID = "row:999";
    alternateToFrame(state, top, last);
    state.SetLabel("selection between row 0 and row 999, scrolled and drawn");
}
BENCHMARK(SelectingTheLastRowToFrame)->Unit(benchmark::kMillisecond);

} // namespace
