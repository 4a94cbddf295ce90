/*
 * Times single steps of a glass surface morphing from a button into a larger result surface. Each
 * pass computes the interpolated frame, applies its position, size and corner radius to one
 * surface that is kept throughout, and grabs the window to force a render.
 */
#include "KestrovaneViewToolkit/Glass/LauncherGlassSurface.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "KestrovaneViewToolkit/Motion/MorphGeometry.hpp"
#include "SoftwareQuickViews.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kestrovane;

constexpr int morphSteps = 20;

QGuiApplication& application() {
    // A platform chosen by the caller is kept. Qt reads this variable when the application is
    // created, so it must be set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return benchmarks::softwareQuickApplication();
}

// The result surface growing out of the show-results button, one rendered frame of the
// software scene graph per step, shadows and all.
void GlassSurfaceMorphStepOnSoftwareBackend(benchmark::State& state) {
    application();
    QQuickWindow window;
    window.resize(700, 560);
    auto surface = std::make_unique<LauncherGlassSurface>(window.contentItem());
    surface->setShadowColor(LauncherVisualTokens::surfaceShadow());
    surface->setShadowRadius(24);
    surface->setShadowY(12);
    surface->setScrimTopOpacity(0.98);
    surface->setScrimBottomOpacity(0.36);
    const MorphEnd button{QRectF(450, 60, 150, 34), 17};
    const MorphEnd resultSurface{QRectF(89, 60, 522, 370), 24};
    const double margin = surface->chromeMargin();
    int step = 0;
    for (auto _ : state) {
        // Steps run from 0 to 20, so progress covers 0 to 1 inclusive; step 21 starts again at 0.
        const auto frame = morphFrame(button, resultSurface, static_cast<double>(step % (morphSteps + 1)) / morphSteps);
        ++step;
        surface->setPosition(frame.frame.topLeft() - QPointF(margin, margin));
        // The item exceeds the glass by the margin on each side: with a margin of 10, a 150 x 34
        // frame needs 170 x 54.
        surface->setSize(frame.frame.size() + QSizeF(2 * margin, 2 * margin));
        surface->setCornerRadius(frame.cornerRadius);
        auto image = window.grabWindow();
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel("one morph step: place, paint and render a frame");
}
BENCHMARK(GlassSurfaceMorphStepOnSoftwareBackend)->Unit(benchmark::kMillisecond);

} // namespace
