/*
 * Times the normalization of one very large PNG icon. The image is drawn and encoded once, on
 * first use, and every pass then normalizes those same bytes.
 */
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

namespace normalization = kestrovane::KestrovaneIconNormalization;

// A 4096 x 4096 PNG with a gradient and a transparent margin, the largest remote icon
// that is still thumbnailed.
const normalization::Bytes& largestThumbnailedPng() {
    static const normalization::Bytes png = [] {
        QImage image(4096, 4096, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // 4096 - 256 = 3840, so the transparent border is 256 pixels wide on all sides
                // around an opaque square of 3584.
                const bool margin = x < 256 || y < 256 || x >= 3840 || y >= 3840;
                row[x] = margin ? qRgba(0, 0, 0, 0) : qRgba(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, 255);
            }
        }
        return *normalization::pngData(image);
    }();
    return png;
}

void NormalizeLargestThumbnailedPng(benchmark::State& state) {
    const auto& png = largestThumbnailedPng();
    for (auto _ : state) {
        auto normalized = normalization::normalizedIconData(png);
        benchmark::DoNotOptimize(normalized);
    }
    // Throughput counts the compressed PNG bytes, not the decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(NormalizeLargestThumbnailedPng)->Unit(benchmark::kMillisecond);

} // namespace
