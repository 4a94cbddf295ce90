// The launcher panel as the user sees it, frames included: the real scene in the real
// panel window over the launcher assembly, on an X display (Xvfb) with Qt Quick's
// software backend, as the launcher picks it there. Each figure runs until the
// first frame swapped after the change:
// - the hot key: from the handler the global shortcut calls to the first frame with
//   the search field holding the keyboard focus, the panel shown and hidden before
//   (aim: under 50 ms);
// - a keystroke in the search field with 1,000 results listed, and a new snapshot of
//   1,000 other results (aim: under 16 ms each).
// The launcher's clock is fake: its debounces pass when the benchmark says, so a
// keystroke and the search results it leads to are timed apart, each to its own
// frame. Each reports its median and maximum.
#include "KestrovaneCompositionTests/Launcher/LauncherScenePanelAssembly.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Windows/SceneGraphBackend.hpp"
#include "Support/TestFiles.hpp"

#include <QApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kestrovane;
using namespace kestrovane::test;
using Clock = std::chrono::steady_clock;

constexpr int resultCount = 1000;

// The launcher's own application object on the X display, with its backend choice:
// software unless QT_QUICK_BACKEND says otherwise.
QApplication* application() {
    static int argc = 1;
    static char name[] = "LauncherScenePanelBenchmark";
    static char* argv[] = {name, nullptr};
    static QApplication* made = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return static_cast<QApplication*>(nullptr);
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
            qputenv("QT_QUICK_BACKEND", "software");
        }
        auto* created = new QApplication(argc, argv);
        selectSceneGraphBackend();
        return created;
    }();
    return made;
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The scene in its panel over 1,000 applications named "Tool …" and 1,000 named "Gear …".
class ScenePanel {
public:
    ScenePanel() {
        const auto applications = scene_.f.root.path() / "data/applications";
        for (int index = 0; index < resultCount; ++index) {
            for (const std::string name : {"Tool", "Gear"}) {
                const auto id = name + std::to_string(index);
                writeFile(applications / ("org.example." + id + ".desktop"),
                          "[Desktop Entry]\nType=Application\nName=" + name + " " + std::to_string(index) +
                              "\nExec=" + id + "\n");
            }
        }
        scene_.prepare();
        QObject::connect(
            scene_.window(), &QQuickWindow::frameSwapped, scene_.window(),
            [this] {
                ++framesSwapped_;
                if (!focusedFrameAt_ && searchField()->hasActiveFocus()) {
                    focusedFrameAt_ = Clock::now();
                }
            },
            Qt::DirectConnection);
    }

    LauncherScenePanelAssembly& scene() { return scene_; }
    [[nodiscard]] QQuickItem* searchField() const { return scene_.item("searchField"); }
    [[nodiscard]] std::size_t listedCount() { return scene_.f.displayedIDs().size(); }

    // What the composition root runs when the global hot key fires; the time until
    // the first frame swapped with the search field focused.
    std::optional<Clock::duration> pressHotKey() {
        focusedFrameAt_.reset();
        const auto pressedAt = Clock::now();
        scene_.controller->show(LauncherPresentationRequest::Home{});
        if (!runUntil([this] { return focusedFrameAt_.has_value(); }, Time::real)) {
            return std::nullopt;
        }
        return *focusedFrameAt_ - pressedAt;
    }

    // Hides the panel and lets it go from the screen.
    bool hide() {
        scene_.controller->hide();
        auto* panel = scene_.controller->panel();
        return runUntil([&] {
            scene_.animations.finishAll();
            return !panel->isVisible() && !panel->isExposed();
        });
    }

    // Runs `change` and the work it makes due at once, and times both with the frame that follows.
    std::optional<Clock::duration> timeToFrame(const std::function<void()>& change) {
        const auto before = framesSwapped_;
        const auto startedAt = Clock::now();
        change();
        if (!runUntil([&] { return framesSwapped_ > before; })) {
            return std::nullopt;
        }
        return Clock::now() - startedAt;
    }

    // Delivers a key press to the panel as the window system does.
    void typeKey(Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(scene_.window(), &event);
    }

    // The search's debounce: the ranked results arrive.
    void passSearchDebounce() {
        scene_.f.main.advance(std::chrono::milliseconds(55));
        scene_.f.settle();
    }

    // The file search's debounce: its results join the list.
    void passFileSearchDebounce() {
        scene_.f.main.advance(std::chrono::milliseconds(180));
        scene_.f.settle();
    }

    // Lets every debounce pass and the panel draw what follows.
    bool finishSearch() {
        return timeToFrame([this] {
                   passSearchDebounce();
                   passFileSearchDebounce();
               })
            .has_value();
    }

    // Runs the launcher's due work and Qt's events until `done`; false after five seconds.
    // With `Time::real` the launcher's clock keeps pace with the wall clock meanwhile, as
    // the live executor's does, so its delayed steps (the focus retries) run on time.
    enum class Time { held, real };
    bool runUntil(const std::function<bool()>& done, Time time = Time::held) {
        const QDeadlineTimer bound(5'000);
        auto last = Clock::now();
        while (!done()) {
            if (bound.hasExpired()) {
                return false;
            }
            if (time == Time::real) {
                const auto now = Clock::now();
                scene_.f.main.advance(std::chrono::duration_cast<std::chrono::milliseconds>(now - last));
                last += std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
            }
            scene_.f.settle();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        }
        return true;
    }

private:
    LauncherScenePanelAssembly scene_;
    int framesSwapped_ = 0;
    std::optional<Clock::time_point> focusedFrameAt_;
};

// Reports the samples' median and maximum beside the mean Google Benchmark prints.
class Samples {
public:
    void add(benchmark::State& state, Clock::duration sample) {
        samples_.push_back(milliseconds(sample));
        state.SetIterationTime(milliseconds(sample) / 1000);
    }

    void report(benchmark::State& state) {
        if (samples_.empty()) {
            return;
        }
        std::sort(samples_.begin(), samples_.end());
        state.counters["median_ms"] = samples_[samples_.size() / 2];
        state.counters["max_ms"] = samples_.back();
    }

private:
    std::vector<double> samples_;
};

bool hasDisplay(benchmark::State& state) {
    if (application() == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return false;
    }
    return true;
}

void BM_HotKeyToFocusedFrameWarm(benchmark::State& state) {
    if (!hasDisplay(state)) {
        return;
    }
    ScenePanel panel;
    if (!panel.pressHotKey() || !panel.hide()) {
        state.SkipWithError("the panel did not show with the search field focused, or did not hide");
        return;
    }
    Samples samples;
    for (auto _ : state) {
        const auto shown = panel.pressHotKey();
        if (!shown) {
            state.SkipWithError("no frame with the search field focused");
            break;
        }
        samples.add(state, *shown);
        if (!panel.hide()) {
            state.SkipWithError("the panel did not hide");
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_HotKeyToFocusedFrameWarm)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Shows the panel and types `query` into its search field, key by key.
bool showAndType(ScenePanel& panel, const QString& query) {
    if (!panel.pressHotKey()) {
        return false;
    }
    for (const QChar character : query) {
        panel.typeKey(static_cast<Qt::Key>(character.toUpper().unicode()), QString(character));
    }
    return panel.finishSearch();
}

// "too" to "tool" and back, timed to the frame that shows the typed text over the
// 1,000 applications listed; the search that follows the debounce is not timed.
void BM_KeystrokeToFrameWithThousandResults(benchmark::State& state) {
    if (!hasDisplay(state)) {
        return;
    }
    ScenePanel panel;
    if (!showAndType(panel, QStringLiteral("too")) || panel.listedCount() < resultCount) {
        state.SkipWithError("the search did not list 1,000 results");
        return;
    }
    Samples samples;
    bool appends = true;
    for (auto _ : state) {
        const auto framed = panel.timeToFrame([&] {
            if (appends) {
                panel.typeKey(Qt::Key_L, QStringLiteral("l"));
            } else {
                panel.typeKey(Qt::Key_Backspace, {});
            }
        });
        appends = !appends;
        if (!framed || !panel.finishSearch() || panel.listedCount() < resultCount) {
            state.SkipWithError("no frame, or fewer than 1,000 results listed");
            break;
        }
        samples.add(state, *framed);
    }
    samples.report(state);
}
BENCHMARK(BM_KeystrokeToFrameWithThousandResults)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The query switches between "tool" and "gear"; timed from the search's debounce, when
// the ranked results arrive, to the frame where 1,000 other results replace the list.
void BM_NewThousandResultSnapshotToFrame(benchmark::State& state) {
    if (!hasDisplay(state)) {
        return;
    }
    ScenePanel panel;
    if (!showAndType(panel, QStringLiteral("tool")) || panel.listedCount() < resultCount) {
        state.SkipWithError("the search did not list 1,000 results");
        return;
    }
    Samples samples;
    bool gears = true;
    for (auto _ : state) {
        const bool typed =
            panel.timeToFrame([&] { panel.scene().f.model().stateProjection().setQuery(gears ? "gear" : "tool"); })
                .has_value();
        gears = !gears;
        const auto framed = panel.timeToFrame([&] { panel.passSearchDebounce(); });
        if (!typed || !framed || !panel.finishSearch() || panel.listedCount() < resultCount) {
            state.SkipWithError("no frame, or fewer than 1,000 results listed");
            break;
        }
        samples.add(state, *framed);
    }
    samples.report(state);
}
BENCHMARK(BM_NewThousandResultSnapshotToFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
