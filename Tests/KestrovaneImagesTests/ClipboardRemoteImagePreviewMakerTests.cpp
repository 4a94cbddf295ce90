/*
 * Checks how remote images become clipboard previews: which sources are refused, how far they
 * shrink, and when dark borders are cut off. Fixtures build the encoded input in memory and
 * previewSize() sends it through makePreview(), decodes the result and hands back its real size,
 * with nullopt standing for a refusal. Border trimming is also tested directly on QImages, then
 * once more through the whole path.
 */
#include "KestrovaneImages/ClipboardRemoteImagePreviewMaker.hpp"

#include "ImageFixtures.hpp"

#include <QPainter>

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

const ClipboardRemoteImagePreviewBudget budget;

// Besides returning the decoded size, this checks on each successful call that the width and
// height reported in the payload match the PNG or other data it carries.
std::optional<QSize> previewSize(const Bytes& data, bool trimming = false,
                                 const ClipboardRemoteImagePreviewBudget& limits = budget) {
    const auto payload = ClipboardRemoteImagePreviewMaker::makePreview(data, trimming, limits, CancellationToken());
    if (!payload) {
        return std::nullopt;
    }
    const auto image = decoded(payload->data);
    EXPECT_EQ(QSize(static_cast<int>(*payload->pixelWidth), static_cast<int>(*payload->pixelHeight)), image.size());
    return image.size();
}

// A light picture with `bars` black rows at its top and bottom.
QImage letterboxed(int width, int height, int bars) {
    QImage image = filledImage(width, height, qRgb(200, 180, 90));
    QPainter painter(&image);
    painter.fillRect(0, 0, width, bars, Qt::black);
    painter.fillRect(0, height - bars, width, bars, Qt::black);
    return image;
}

} // namespace

// The two oversized PNGs are built with zero rows, so their headers alone carry the claim: 6000 x
// 4500 is 27,000,000 pixels although both sides are below 8192. The 5000 x 5000 case has all its
// rows because it must really decode. Shrinking keeps proportions: 4000 x 3000 scales by 2048 /
// 4000 = 0.512, giving 2048 x 1536.
TEST(ClipboardRemoteImagePreviewMakerTests, SourcesAreCheckedBeforeDecoding) {
    struct Case {
        std::string name;
        Bytes data;
        std::optional<QSize> preview;
    };
    const std::vector<Case> cases = {
        {"wider than 8192", greyPng(8193, 100, 0), std::nullopt},
        {"27 million pixels", greyPng(6000, 4500, 0), std::nullopt},
        {"25 million pixels pass", greyPng(5000, 5000, 5000), QSize(2048, 2048)},
        {"4000 x 3000 JPEG", encoded(filledImage(4000, 3000, qRgb(10, 120, 240)), "JPG"), QSize(2048, 1536)},
        {"small images stay small", encoded(filledImage(300, 200, qRgb(1, 2, 3)), "PNG"), QSize(300, 200)},
        {"vector images are not drawn",
         Bytes{std::begin("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"),
               std::end("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>") - 1},
         std::nullopt},
        {"not an image", Bytes{'h', 'i'}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewSize(c.data), c.preview);
    }
}

TEST(ClipboardRemoteImagePreviewMakerTests, BudgetLimitsEveryStage) {
    const auto png = encoded(filledImage(300, 200, qRgb(1, 2, 3)), "PNG");
    struct Case {
        std::string name;
        ClipboardRemoteImagePreviewBudget limits;
        std::optional<QSize> preview;
    };
    // Each case changes one limit and leaves the others at their defaults, so a refusal points at
    // that limit. The source is 300 x 200, or 60,000 pixels, which makes 59,999 one too few.
    const std::vector<Case> cases = {
        {"source bytes", {.maximumEncodedSourceBytes = static_cast<std::int64_t>(png.size()) - 1}, std::nullopt},
        {"no preview side", {.previewPixelDimension = 0}, std::nullopt},
        {"smaller preview side", {.previewPixelDimension = 150}, QSize(150, 100)},
        {"preview pixels", {.maximumPreviewPixelCount = 59'999}, std::nullopt},
        {"PNG bytes", {.maximumPreviewEncodedBytes = 10}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewSize(png, false, c.limits), c.preview);
    }
    // The image and budget are acceptable here, so the cancelled token is what makes the result
    // empty.
    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_FALSE(ClipboardRemoteImagePreviewMaker::makePreview(png, false, budget, cancelled));
}

TEST(ClipboardRemoteImagePreviewMakerTests, TrimmingRemovesThickBarsOnly) {
    struct Case {
        std::string name;
        QImage image;
        QSize trimmed;
    };
    // Two 45-row bars leave 360 - 90 = 270 rows. An image that is wholly black or transparent
    // keeps its size instead of shrinking to nothing, and the 16-pixel-wide one keeps its bars.
    const std::vector<Case> cases = {
        {"45-row bars", letterboxed(640, 360, 45), QSize(640, 270)},
        {"6-row bars stay", letterboxed(640, 360, 6), QSize(640, 360)},
        {"all black", filledImage(640, 360, qRgb(0, 0, 0)), QSize(640, 360)},
        {"all transparent", filledImage(640, 360, qRgba(255, 255, 255, 0)), QSize(640, 360)},
        {"too small to look at", letterboxed(16, 100, 45), QSize(16, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto trimmed = ClipboardRemoteImagePreviewMaker::trimmingBorders(c.image, budget);
        ASSERT_TRUE(trimmed);
        EXPECT_EQ(trimmed->size(), c.trimmed);
    }
    // Even the trimmed picture, 640 x 270 = 172,800 pixels, is far above a limit of 1000, and the
    // answer is then empty rather than the untrimmed image.
    EXPECT_FALSE(ClipboardRemoteImagePreviewMaker::trimmingBorders(letterboxed(640, 360, 45),
                                                                   {.maximumPreviewPixelCount = 1000}));
    const auto thumbnail = encoded(letterboxed(640, 360, 45), "PNG");
    EXPECT_EQ(previewSize(thumbnail, true), QSize(640, 270));
    EXPECT_EQ(previewSize(thumbnail, false), QSize(640, 360));
}
