/*
 * Checks how icon data is reduced to small thumbnails and stripped of transparent margins.
 * normalizedIconData() is tested as the full path from encoded bytes to encoded bytes,
 * thumbnailData() for scaling and orientation, and trimmedBitmap() and trimmedImage() for the
 * cropping on its own. The tests also fix which sources are passed through untouched, which are
 * refused, and how much memory a refusal may cost.
 */
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"

#include "ImageFixtures.hpp"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

using namespace kestrovane;
using namespace kestrovane::test;
namespace normalization = kestrovane::KestrovaneIconNormalization;

namespace {

// 512 x 256, transparent but for an opaque block in the middle.
QImage framedImage() {
    QImage image = filledImage(512, 256, qRgba(0, 0, 0, 0));
    for (int y = 32; y < 224; ++y) {
        for (int x = 64; x < 448; ++x) {
            image.setPixel(x, y, qRgba(200, 40, 40, 255));
        }
    }
    return image;
}

// ru_maxrss is a high-water mark, in kilobytes on Linux. It does not fall when memory is freed, so
// even a short-lived allocation shows up if it sets a new peak.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool rowHasVisiblePixel(const QImage& image, int y, int threshold) {
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > threshold) {
            return true;
        }
    }
    return false;
}

} // namespace

// Scaling to fit 128 turns 512 x 256 into 128 x 64, and the block's 384 x 192 into about 96 x 48.
// The sizes are upper bounds because smoothing can leave faint edge pixels. The trimming itself is
// proved by the four outer edges, each of which must hold a visible pixel.
TEST(KestrovaneIconNormalizationTests, NormalisingShrinksAndTrimsTheTransparentBorder) {
    const auto normalized = normalization::normalizedIconData(encoded(framedImage(), "png"));
    ASSERT_TRUE(normalized.has_value());
    const QImage image = decoded(*normalized);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), 128);
    EXPECT_LE(image.height(), 64);
    EXPECT_TRUE(rowHasVisiblePixel(image, 0, 8));
    EXPECT_TRUE(rowHasVisiblePixel(image, image.height() - 1, 8));
    // A clockwise quarter turn makes the left column the top row and the right column the bottom
    // row, so the row helper can check the sides too. The turned image is as high as the original
    // was wide.
    EXPECT_TRUE(rowHasVisiblePixel(image.transformed(QTransform().rotate(90)), 0, 8));
    EXPECT_TRUE(rowHasVisiblePixel(image.transformed(QTransform().rotate(90)), image.width() - 1, 8));
}

// Trimming finds nothing visible to keep, so the result falls back to the scaled 256 x 256 image.
TEST(KestrovaneIconNormalizationTests, FullyTransparentImageKeepsItsUntrimmedThumbnail) {
    const auto normalized = normalization::normalizedIconData(encoded(filledImage(256, 256, qRgba(0, 0, 0, 0)), "png"));
    ASSERT_TRUE(normalized.has_value());
    EXPECT_EQ(decoded(*normalized).size(), QSize(128, 128));
}

// Normalising must be stable down to the encoded bytes, so that an icon which passes through twice
// does not drift.
TEST(KestrovaneIconNormalizationTests, NormalisedIconsNormaliseToTheSameBytes) {
    const auto once = normalization::normalizedIconData(encoded(framedImage(), "png"));
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(normalization::normalizedIconData(*once), once);
}

TEST(KestrovaneIconNormalizationTests, ThumbnailsApplyTheStoredOrientation) {
    // Written upright as 400 x 200 with an EXIF orientation of "rotate 90 degrees clockwise".
    QImage upright = filledImage(400, 200, qRgb(255, 0, 0));
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            upright.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // This stores the turn as metadata and leaves the pixels as drawn, so a reader that ignores it
    // would see a 400 x 200 picture.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(upright));

    const auto thumbnail = normalization::thumbnailData(Bytes(jpeg.begin(), jpeg.end()));
    ASSERT_TRUE(thumbnail.has_value());
    const QImage image = decoded(*thumbnail);
    // Turned upright the picture is 200 x 400, which fits into 128 as 64 x 128. The 50-pixel blue
    // corner shrinks by 0.32 to 16 pixels, so the samples lie well inside their areas, and the
    // limit of 200 leaves room for JPEG loss.
    EXPECT_EQ(image.size(), QSize(64, 128));
    EXPECT_GT(qBlue(image.pixel(image.width() - 3, 2)), 200); // the blue corner turned to the top right
    EXPECT_GT(qRed(image.pixel(2, 2)), 200);
}

// The longer side decides the scale, for bitmaps and vectors alike: 300 x 150 becomes 128 x 64.
// The 50 x 40 image already fits and keeps its size.
TEST(KestrovaneIconNormalizationTests, ThumbnailsFitIn128PixelsAndAreNeverEnlarged) {
    struct Case {
        const char* name;
        Bytes data;
        QSize expected;
    };
    QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='150'>"
                   "<rect width='300' height='150' fill='green'/></svg>");
    const std::vector<Case> cases = {
        {"large png", encoded(filledImage(1024, 1024, qRgb(1, 2, 3)), "png"), QSize(128, 128)},
        {"small png", encoded(filledImage(50, 40, qRgb(1, 2, 3)), "png"), QSize(50, 40)},
        {"webp", encoded(filledImage(512, 256, qRgb(1, 2, 3)), "webp"), QSize(128, 64)},
        {"tiff", encoded(filledImage(256, 512, qRgb(1, 2, 3)), "tiff"), QSize(64, 128)},
        {"svg", Bytes(svg.begin(), svg.end()), QSize(128, 64)},
    };
    for (const auto& testCase : cases) {
        const auto thumbnail = normalization::thumbnailData(testCase.data);
        ASSERT_TRUE(thumbnail.has_value()) << testCase.name;
        EXPECT_EQ(decoded(*thumbnail).size(), testCase.expected) << testCase.name;
    }
}

TEST(KestrovaneIconNormalizationTests, SourcesThatAreNotThumbnailedAreKeptOrRefused) {
    struct Case {
        const char* name;
        Bytes data;
        bool keptUnchanged;
    };
    Bytes oversized = encoded(filledImage(16, 16, qRgb(9, 9, 9)), "png");
    // Zeros after the end of the PNG leave the picture itself intact, so the byte count is the
    // reason for the refusal.
    oversized.resize(normalization::maximumSourceByteCount + 1, 0);
    QByteArray hugeVector("<svg xmlns='http://www.w3.org/2000/svg' width='10000' height='10000'>"
                          "<circle cx='5000' cy='5000' r='4000' fill='red'/></svg>");
    // There are two outcomes besides a thumbnail. The long thin bitmap and the huge vector come
    // back byte for byte, whereas 4100 x 4100, or 16,810,000 pixels, is refused although all its
    // rows are present.
    const std::vector<Case> cases = {
        {"8 MiB plus one byte", oversized, false},
        {"5000 x 10 bitmap", encoded(filledImage(5000, 10, qRgb(1, 2, 3)), "png"), true},
        {"not an image", Bytes{'h', 'e', 'l', 'l', 'o'}, false},
        {"4100 x 4100 bitmap, over the pixel cap", greyPng(4100, 4100, 4100), false},
        {"vector declaring 10000 x 10000", Bytes(hugeVector.begin(), hugeVector.end()), true},
    };
    for (const auto& testCase : cases) {
        const auto normalized = normalization::normalizedIconData(testCase.data);
        if (testCase.keptUnchanged) {
            EXPECT_EQ(normalized, testCase.data) << testCase.name;
        } else {
            EXPECT_FALSE(normalized.has_value()) << testCase.name;
        }
    }
}

TEST(KestrovaneIconNormalizationTests, PngClaimingFiftyThousandSquaredPixelsIsRefusedWithoutAllocatingThem) {
    const Bytes claim = greyPng(50'000, 50'000, 1); // 2.5 billion pixels claimed, one row present
    // Taken after the claim is built, so that the fixture's own memory is not counted.
    const long before = peakResidentKilobytes();

    EXPECT_FALSE(normalization::normalizedIconData(claim).has_value());
    EXPECT_FALSE(normalization::thumbnailData(claim).has_value());

    // The margin is 32 MiB. At even one byte per pixel, the claimed size would need about 2.5 GB.
    EXPECT_LT(peakResidentKilobytes() - before, 32 * 1024);
}

TEST(KestrovaneIconNormalizationTests, TrimmingCountsOnlyAlphaAboveTheThreshold) {
    QImage image = filledImage(10, 10, qRgba(0, 0, 0, 0));
    image.setPixel(1, 1, qRgba(255, 255, 255, 32)); // exactly the threshold: not visible
    image.setPixel(3, 4, qRgba(255, 255, 255, 33));
    image.setPixel(6, 7, qRgba(255, 255, 255, 255));

    // The visible corners are (3, 4) and (6, 7), both included, so the crop is 6 - 3 + 1 = 4 by 7
    // - 4 + 1 = 4. Counting the pixel at (1, 1) would have made it 6 x 7.
    const auto trimmed = normalization::trimmedBitmap(image, 32);
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(trimmed->size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(trimmed->pixel(0, 0)), 33);

    // With nothing above the threshold, or no image at all, there is no box to crop to and the
    // result is empty.
    EXPECT_FALSE(normalization::trimmedBitmap(filledImage(4, 4, qRgba(0, 0, 0, 32)), 32).has_value());
    EXPECT_FALSE(normalization::trimmedBitmap(QImage(), 0).has_value());
}

TEST(KestrovaneIconNormalizationTests, ImageWithoutMarginIsReturnedItself) {
    const QImage opaque = filledImage(20, 30, qRgb(10, 20, 30));
    const auto trimmed = normalization::trimmedBitmap(opaque, 8);
    ASSERT_TRUE(trimmed.has_value());
    // Equal cache keys mean that both share the same pixel data, so no copy was made.
    EXPECT_EQ(trimmed->cacheKey(), opaque.cacheKey());
}

TEST(KestrovaneIconNormalizationTests, TrimmedImageIsMeasuredInItsPixels) {
    QImage retina = filledImage(128, 128, qRgb(10, 20, 30));
    retina.setDevicePixelRatio(2.0);
    ASSERT_EQ(retina.deviceIndependentSize(), QSizeF(64, 64));

    // The 128 pixels measured 64 units at a ratio of 2. The result measures 128, so the ratio is
    // back to 1 even though there was no margin to cut.
    EXPECT_EQ(normalization::trimmedImage(retina, 32).deviceIndependentSize(), QSizeF(128, 128));

    const QImage blank = filledImage(8, 8, qRgba(0, 0, 0, 0));
    // Where trimmedBitmap() answers with nothing, trimmedImage() hands back its input.
    EXPECT_EQ(normalization::trimmedImage(blank, 32).cacheKey(), blank.cacheKey());
}
