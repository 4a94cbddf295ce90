#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"
#include "SoftwareQuickViews.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kestrovane;

// About 100 KB of markdown with every block kind.
std::string hundredKilobytes() {
    const std::string section =
        "## Section\n\nA paragraph with *emphasis*, **strong** text, `code` and a "
        "[link](https://example.com/docs.md).\n\n- one\n- two\n  1. nested\n\n"
        "> A quote\n\n```swift\nlet value = 1\n```\n\n| A | B |\n|---|:-:|\n| 1 | 2 |\n\n---\n\n";
    std::string markdown;
    while (markdown.size() < 100'000) {
        markdown += section;
    }
    return markdown;
}

void MarkdownToBlocks(benchmark::State& state) {
    const auto markdown = hundredKilobytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LauncherMarkdown::parseBlocks(markdown));
    }
}
BENCHMARK(MarkdownToBlocks)->Unit(benchmark::kMillisecond);

// Every detail view here is made from the warm engine, as the panel's is.
QQmlComponent& detailComponent() {
    static auto& component = benchmarks::launcherComponent("LauncherCommandDetailView {}");
    return component;
}

// The detail view at the panel's size in a software-rendered window, showing
// `markdown`; its frames are grabbed as the benchmark's "frame".
struct DetailWindow {
    explicit DetailWindow(const std::string& markdown) {
        window.resize(750, 474);
        const QVariantMap document{{"id", "notes"}, {"title", "Notes"}, {"text", QString::fromStdString(markdown)}};
        view.reset(qobject_cast<QQuickItem*>(
            detailComponent().createWithInitialProperties({{"document", document}, {"width", 750}, {"height", 474}})));
        view->setParentItem(window.contentItem());
    }

    void frame() {
        QCoreApplication::processEvents();
        auto image = window.grabWindow();
        benchmark::DoNotOptimize(image);
    }

    QGuiApplication& app = benchmarks::softwareQuickApplication(); // before the window
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

// What the detail panel does to show a document: its blocks, their views and text
// documents, laid out and drawn once.
void MarkdownToDocuments(benchmark::State& state) {
    const auto markdown = hundredKilobytes();
    { // compiles the views and loads the fonts once, as the launcher does at start
        DetailWindow warm("warm `up`\n\n- a\n\n> b\n\n```\nc\n```\n\n| d |\n|---|\n| e |\n\n---");
        warm.frame();
    }
    for (auto _ : state) {
        auto detail = std::make_unique<DetailWindow>(markdown);
        detail->frame();
        state.PauseTiming(); // tearing the view down is not part of showing it
        detail.reset();
        state.ResumeTiming();
    }
    state.SetLabel("100 KB document in the detail view from the warm engine, first frame drawn");
}
BENCHMARK(MarkdownToDocuments)->Unit(benchmark::kMillisecond);

} // namespace
