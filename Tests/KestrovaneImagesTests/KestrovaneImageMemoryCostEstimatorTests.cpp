/*
 * Checks the estimated memory cost of images, in bytes. Most cases describe an image through its
 * bitmap representations, filling in different fields to reach each way of pricing; the rest have
 * no representations and are priced by size alone. A final test covers the overload that takes a
 * QImage.
 */
#include "KestrovaneImages/KestrovaneImageMemoryCostEstimator.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

using namespace kestrovane::KestrovaneImageMemoryCostEstimator;

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

BitmapRepresentation bitmap(std::int64_t wide, std::int64_t high) {
    BitmapRepresentation representation;
    representation.pixelsWide = wide;
    representation.pixelsHigh = high;
    return representation;
}

} // namespace

TEST(KestrovaneImageMemoryCostEstimatorTests, PricesImagesByTheirRepresentations) {
    struct Case {
        const char* name;
        ImageDescription image;
        std::int64_t cost;
    };
    auto withRowBytes = bitmap(100, 50);
    withRowBytes.bytesPerRow = 400;
    auto twoPlanes = bitmap(10, 10);
    twoPlanes.planeCount = 2;
    twoPlanes.bytesPerPlane = 100;
    auto fromBitsPerPixel = bitmap(3, 2);
    fromBitsPerPixel.bitsPerPixel = 12; // 36 bits a row: 5 bytes
    auto fromSamples = bitmap(3, 2);
    fromSamples.bitsPerSample = 8;
    fromSamples.samplesPerPixel = 3;
    auto planarSamples = fromSamples;
    planarSamples.isPlanar = true;
    auto nothingKnown = bitmap(0, 0);
    nothingKnown.planeCount = 0;
    auto huge = bitmap(0, 0);
    // This is 2^62, so two of them add up to 2^63, one more than an int64 can hold.
    huge.bytesPerPlane = largest / 2 + 1;

    // Without representations, sides round up and cost four bytes a pixel: 11 x 3 x 4 = 132. Zero,
    // negative and infinite sides count as 1, while a finite 2^63 saturates. Samples give 3 x 8 x
    // 3 = 72 bits, or 9 bytes a row and 18 in total; the planar variant counts one sample per
    // pixel, so 3 bytes a row and 6 in total. An unknown size still costs 1.
    const std::vector<Case> cases = {
        {"100 x 50 bitmap with 400 bytes a row", {100, 50, {withRowBytes}}, 20'000},
        {"no representations, 10.2 x 3 points", {10.2, 3, {}}, 132},
        {"no representations, no size", {0, -4, {}}, 4},
        {"no representations, endless size", {std::numeric_limits<double>::infinity(), 2, {}}, 8},
        {"no representations, 2^63 points", {9223372036854775808.0, 2, {}}, largest},
        {"two planes", {10, 10, {twoPlanes}}, 200},
        {"bits per pixel rounded up to bytes", {3, 2, {fromBitsPerPixel}}, 10},
        {"samples per pixel", {3, 2, {fromSamples}}, 18},
        {"planar samples", {3, 2, {planarSamples}}, 6},
        {"nothing known", {1, 1, {nothingKnown}}, 1},
        {"sum of representations", {100, 50, {withRowBytes, twoPlanes}}, 20'200},
        {"saturated sum", {1, 1, {huge, huge}}, largest},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(estimatedCost(testCase.image), testCase.cost) << testCase.name;
    }
}

TEST(KestrovaneImageMemoryCostEstimatorTests, QImageCostsItsPixelBytes) {
    EXPECT_EQ(estimatedCost(QImage(100, 50, QImage::Format_ARGB32)), 20'000);
    // A null image costs as much as a single four-byte pixel, not zero.
    EXPECT_EQ(estimatedCost(QImage()), 4);
}
