/*
 * Turns the encoded bytes of an image into a small PNG preview, or nothing when a limit of the
 * budget is passed. The bytes go through a header check, a shrinking decode, an optional trim of
 * dark or transparent borders and the PNG encoding, with cheap checks ahead of the costly steps
 * and the cancellation token looked at between some of them. The preview is trimmed after
 * shrinking, so the trim's thresholds are measured in preview pixels, not source pixels.
 */
#include "KestrovaneImages/ClipboardRemoteImagePreviewMaker.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"

#include <QRect>

#include <functional>

namespace kestrovane::ClipboardRemoteImagePreviewMaker {
namespace {

constexpr int unchangedSide = 16;
constexpr int sampledPerLine = 160;
// Below one, so a few bright pixels don't save a border line: of 160 samples, 141 must be border
// pixels.
constexpr double borderShare = 0.88;

// width x height, and the same x 4, within their limits without overflowing.
bool areaFits(std::int64_t width, std::int64_t height, std::int64_t maximumPixels, std::int64_t maximumBytes) {
    std::int64_t pixels = 0;
    std::int64_t bytes = 0;
    return !__builtin_mul_overflow(width, height, &pixels) && pixels <= maximumPixels &&
           !__builtin_mul_overflow(pixels, std::int64_t{4}, &bytes) && bytes <= maximumBytes;
}

bool fitsPreviewBudget(const QImage& image, const ClipboardRemoteImagePreviewBudget& budget) {
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    // The last test uses the image's real row length, which exceeds width x 4 for formats wider
    // than four bytes a pixel.
    return width > 0 && height > 0 && width <= budget.previewPixelDimension && height <= budget.previewPixelDimension &&
           areaFits(width, height, budget.maximumPreviewPixelCount, budget.maximumPreviewDecodedBytes) &&
           static_cast<std::int64_t>(image.bytesPerLine()) * height <= budget.maximumPreviewDecodedBytes;
}

bool isSourceSideAllowed(int side, const ClipboardRemoteImagePreviewBudget& budget) {
    return side >= 1 && side <= budget.maximumSourcePixelDimension;
}

// How many lines from `first` on, stepping by `step`, are border lines, stopping
// at the first that is not or at `limit` lines.
int borderLinesFrom(int first, int step, int limit, const std::function<bool(int)>& isBorderLine) {
    int count = 0;
    // The count is tested first, so a line past the limit, perhaps outside the image, is not
    // sampled.
    for (int line = first; count < limit && isBorderLine(line); line += step) {
        ++count;
    }
    return count;
}

} // namespace

// Empty means that the image is over the budget; where there is too little to trim or a step
// fails, the image comes back whole.
std::optional<QImage> trimmingBorders(const QImage& image, const ClipboardRemoteImagePreviewBudget& budget) {
    const int width = image.width();
    const int height = image.height();
    if (width <= unchangedSide || height <= unchangedSide) {
        return image;
    }
    if (!areaFits(width, height, budget.maximumPreviewPixelCount, budget.maximumPreviewDecodedBytes)) {
        return std::nullopt;
    }
    const QImage bitmap = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull()) {
        return image;
    }
    const auto isBorderPixel = [&](int x, int y) {
        const uchar* pixel = bitmap.constScanLine(y) + static_cast<std::ptrdiff_t>(x) * 4;
        // The channels are premultiplied, so faint pixels count as dark: white at alpha 20 is
        // stored as about 20 in each channel and is a border pixel although its alpha is not under
        // 13.
        const double luminance = 0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2];
        return pixel[3] < 13 || luminance <= 30;
    };
    // A side of 500 gives a step of 3 and 167 samples; a side of 319 is still read in full.
    const int columnStep = width >= sampledPerLine ? width / sampledPerLine : 1;
    const int rowStep = height >= sampledPerLine ? height / sampledPerLine : 1;
    const auto isBorderRow = [&](int y) {
        int border = 0;
        int sampled = 0;
        for (int x = 0; x < width; x += columnStep, ++sampled) {
            border += isBorderPixel(x, y) ? 1 : 0;
        }
        return static_cast<double>(border) / sampled >= borderShare;
    };
    const auto isBorderColumn = [&](int x) {
        int border = 0;
        int sampled = 0;
        for (int y = 0; y < height; y += rowStep, ++sampled) {
            border += isBorderPixel(x, y) ? 1 : 0;
        }
        return static_cast<double>(border) / sampled >= borderShare;
    };
    // The two limits add up to one less than the height, so a row is left even when all are
    // border: at a height of 100, up to 50 go from the top and 49 from the bottom. The columns
    // work the same way.
    const int firstRow = borderLinesFrom(0, 1, height / 2, isBorderRow);
    const int lastRow = height - 1 - borderLinesFrom(height - 1, -1, height - 1 - height / 2, isBorderRow);
    const int firstColumn = borderLinesFrom(0, 1, width / 2, isBorderColumn);
    const int lastColumn = width - 1 - borderLinesFrom(width - 1, -1, width - 1 - width / 2, isBorderColumn);

    const int bottomInset = height - 1 - lastRow;
    const int rightInset = width - 1 - lastColumn;
    // Insets of up to 6 pixels on all four sides are left in; once one side reaches 7, the crop
    // takes the small insets too.
    if (firstRow <= 6 && bottomInset < 7 && firstColumn < 7 && rightInset < 7) {
        return image;
    }
    const int keptWidth = lastColumn - firstColumn + 1;
    const int keptHeight = lastRow - firstRow + 1;
    // Keeps a dark picture from being cropped to a sliver: at 100 x 100, all black, one row and
    // one column would remain, so the image is returned whole.
    if (keptWidth <= static_cast<int>(0.2 * width) || keptHeight <= static_cast<int>(0.2 * height)) {
        return image;
    }
    const QImage cropped = image.copy(QRect(firstColumn, firstRow, keptWidth, keptHeight));
    return cropped.isNull() ? image : cropped;
}

std::optional<ClipboardRemoteImagePreviewPayload> makePreview(std::span<const std::uint8_t> data, bool trimmingBorders,
                                                              const ClipboardRemoteImagePreviewBudget& budget,
                                                              const CancellationToken& token) {
    if (static_cast<std::int64_t>(data.size()) > budget.maximumEncodedSourceBytes || token.isCancelled()) {
        return std::nullopt;
    }
    BoundedImageReader reader(data, budget.maximumSourcePixelCount);
    const auto size = reader.size();
    if (!size || reader.isVector() || !isSourceSideAllowed(size->width(), budget) ||
        !isSourceSideAllowed(size->height(), budget) ||
        !areaFits(size->width(), size->height(), budget.maximumSourcePixelCount, budget.maximumSourceDecodedBytes)) {
        return std::nullopt;
    }
    if (budget.previewPixelDimension <= 0 || token.isCancelled()) {
        return std::nullopt;
    }
    // Clamped before the cast, as a larger budget would not fit an int.
    const auto thumbnail =
        reader.readFitting(static_cast<int>(std::min<std::int64_t>(budget.previewPixelDimension, INT32_MAX)));
    if (!thumbnail || !fitsPreviewBudget(*thumbnail, budget)) {
        return std::nullopt;
    }
    // The qualified name is needed because the bool parameter hides the function.
    const auto preview =
        trimmingBorders ? ClipboardRemoteImagePreviewMaker::trimmingBorders(*thumbnail, budget) : thumbnail;
    if (!preview || !fitsPreviewBudget(*preview, budget) || token.isCancelled()) {
        return std::nullopt;
    }
    auto png = KestrovaneIconNormalization::pngData(*preview);
    if (!png || static_cast<std::int64_t>(png->size()) > budget.maximumPreviewEncodedBytes) {
        return std::nullopt;
    }
    return ClipboardRemoteImagePreviewPayload{std::move(*png), preview->width(), preview->height()};
}

} // namespace kestrovane::ClipboardRemoteImagePreviewMaker
