/*
 * Turns icon bytes into small PNGs and crops transparent margins. Both data functions shrink
 * through BoundedImageReader and encode with pngData(), and fall back to the source bytes only
 * after a full decode has proved them readable. Normalising also checks the byte count and
 * dimensions first and trims the thumbnail, which thumbnailData() does not.
 */
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QRect>

#include <algorithm>

namespace kestrovane::KestrovaneIconNormalization {

namespace {

// Pixels with an alpha of 8 or less count as margin, since trimmedBitmap() keeps what is strictly
// above the threshold.
constexpr std::uint8_t remoteIconAlphaThreshold = 8;

bool decodes(std::span<const std::uint8_t> data) {
    BoundedImageReader reader(data);
    return reader.read().has_value();
}

Bytes copyOf(std::span<const std::uint8_t> data) {
    return Bytes(data.begin(), data.end());
}

} // namespace

std::optional<Bytes> normalizedIconData(std::span<const std::uint8_t> data) {
    if (data.size() > maximumSourceByteCount) {
        return std::nullopt;
    }
    BoundedImageReader reader(data);
    const auto size = reader.size();
    // `size` is tested before it is dereferenced. 4096 x 4096 still passes, while 4097 x 10 takes
    // the copy path below.
    const bool thumbnailable = size && size->width() >= 1 && size->height() >= 1 &&
                               size->width() <= maximumPixelDimension && size->height() <= maximumPixelDimension;
    if (!thumbnailable) {
        return decodes(data) ? std::optional<Bytes>(copyOf(data)) : std::nullopt;
    }
    const auto thumbnail = reader.readFitting(thumbnailLongerSide);
    if (!thumbnail) {
        return std::nullopt;
    }
    // A thumbnail with no pixel above the threshold has nothing to crop to, so it is stored whole.
    return pngData(trimmedBitmap(*thumbnail, remoteIconAlphaThreshold).value_or(*thumbnail));
}

std::optional<Bytes> thumbnailData(std::span<const std::uint8_t> data) {
    {
        // The inner scope ends this reader before decodes() opens its own on the same bytes. A
        // thumbnail that cannot be encoded returns nothing at once and does not reach that
        // fallback.
        BoundedImageReader reader(data);
        if (reader.size()) {
            if (const auto thumbnail = reader.readFitting(thumbnailLongerSide)) {
                return pngData(*thumbnail);
            }
        }
    }
    return decodes(data) ? std::optional<Bytes>(copyOf(data)) : std::nullopt;
}

std::optional<QImage> trimmedBitmap(const QImage& image, std::uint8_t alphaThreshold) {
    if (image.width() < 1 || image.height() < 1) {
        return std::nullopt;
    }
    // Alpha as a premultiplied RGBA bitmap of the image would hold it.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bounds start inside out, so the first visible pixel replaces them all; `right` still at
    // -1 after the scan means none was found.
    int left = pixels.width();
    int right = -1;
    int top = pixels.height();
    int bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) > alphaThreshold) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        if (first >= 0) {
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    // A QRect built from two points includes both corners: left 2 and right 5 give a width of 4.
    const QRect crop(QPoint(left, top), QPoint(right, bottom));
    if (crop.size() == image.size()) {
        return image;
    }
    // The crop is taken from the source image, not the converted copy, so its pixel format is
    // kept.
    return image.copy(crop);
}

QImage trimmedImage(const QImage& image, std::uint8_t alphaThreshold) {
    auto trimmed = trimmedBitmap(image, alphaThreshold);
    if (!trimmed) {
        return image;
    }
    trimmed->setDevicePixelRatio(1.0);
    return *trimmed;
}

std::optional<Bytes> pngData(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (image.isNull() || !writer.write(image)) {
        return std::nullopt;
    }
    return Bytes(encoded.begin(), encoded.end());
}

} // namespace kestrovane::KestrovaneIconNormalization
