#include "Platform/Multimedia/CameraFrameConversion.hpp"

#include <QGuiApplication>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Video frames convert through Qt Gui, which needs its application object.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "CameraFramePreviewBenchmark";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)offscreen;
}

// A full-HD camera frame with a colour ramp.
QVideoFrame fullHDFrame() {
    QVideoFrame frame(QVideoFrameFormat(QSize(1920, 1080), QVideoFrameFormat::Format_BGRX8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < 1080; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0));
        for (int x = 0; x < 1920; ++x) {
            row[x] = 0xff000000u | std::uint32_t((x & 0xff) << 16) | std::uint32_t((y & 0xff) << 8) | ((x ^ y) & 0xff);
        }
    }
    frame.unmap();
    return frame;
}

// A 15-a-second preview frame lasts 66 ms; its conversion must take well under that (40 ms).
void FullHDFrameToPreview(benchmark::State& state) {
    ensureApplication();
    const auto frame = fullHDFrame();
    for (auto _ : state) {
        auto preview = kestrovane::CameraFrameConversion::preview(frame);
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(FullHDFrameToPreview)->Unit(benchmark::kMillisecond);

} // namespace
