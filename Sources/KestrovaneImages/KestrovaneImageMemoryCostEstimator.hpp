#pragma once

#include <cstdint>
#include <vector>

class QImage;

// Prices a decoded image for the icon memory caches, in bytes. Every product and sum
// saturates at the largest value instead of overflowing.
namespace kestrovane::KestrovaneImageMemoryCostEstimator {

// A bitmap as its decoder describes it; zero or negative fields mean "not known".
struct BitmapRepresentation {
    std::int64_t planeCount = 1;
    std::int64_t bytesPerPlane = 0;
    std::int64_t bytesPerRow = 0;
    std::int64_t pixelsWide = 0;
    std::int64_t pixelsHigh = 0;
    std::int64_t bitsPerPixel = 0;
    std::int64_t bitsPerSample = 0;
    std::int64_t samplesPerPixel = 0;
    bool isPlanar = false;
};

struct ImageDescription {
    double pointWidth = 0;
    double pointHeight = 0;
    std::vector<BitmapRepresentation> bitmaps;
};

[[nodiscard]] std::int64_t estimatedCost(const ImageDescription& image);

// A QImage is one bitmap; a null image has none and costs 4 bytes.
[[nodiscard]] std::int64_t estimatedCost(const QImage& image);

} // namespace kestrovane::KestrovaneImageMemoryCostEstimator
