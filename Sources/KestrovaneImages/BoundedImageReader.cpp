/*
 * Reads an image in two stages: the header's size is fetched once and remembered, and pixels are
 * decoded after the sizes involved have passed the pixel cap. The public reads work out a target
 * size and end in one shared decode step that makes the checks, so a new way of reading should go
 * through it too. Unreadable headers, refused sizes and failed decodes alike come back as an empty
 * optional.
 */
#include "KestrovaneImages/BoundedImageReader.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kestrovane {

namespace {

// Qt keeps this limit for the whole process, so it is set once, and call_once keeps concurrent
// first readers from racing.
void applyAllocationLimitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(BoundedImageReader::allocationLimitMegabytes); });
}

std::int64_t pixelCount(QSize size) {
    return static_cast<std::int64_t>(size.width()) * static_cast<std::int64_t>(size.height());
}

// `size` scaled by `factor` (at most 1), each side at least one pixel.
QSize scaledDown(QSize size, double factor) {
    // The floor of one matters for thin images: 10000 x 1 at a factor of 0.01 would otherwise
    // round to 100 x 0.
    return {std::max(1, static_cast<int>(std::lround(size.width() * factor))),
            std::max(1, static_cast<int>(std::lround(size.height() * factor)))};
}

} // namespace

// The reader uses the buffer and the buffer uses the bytes, so this order of members destroys each
// user before what it uses.
struct BoundedImageReader::State {
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
    // The outer optional is empty until the header has been asked; the inner one is empty when it
    // gave no valid size, so a failure is remembered too.
    std::optional<std::optional<QSize>> headerSize;
    std::int64_t pixelCap = maximumPixelCount;
};

BoundedImageReader::BoundedImageReader(std::span<const std::uint8_t> data, std::int64_t pixelCap)
    : state_(std::make_unique<State>()) {
    applyAllocationLimitOnce();
    state_->pixelCap = pixelCap;
    state_->bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    state_->buffer.setBuffer(&state_->bytes);
    state_->buffer.open(QIODevice::ReadOnly);
    state_->reader.setDevice(&state_->buffer);
    state_->reader.setAutoTransform(true);
}

BoundedImageReader::BoundedImageReader(const std::string& filePath) : state_(std::make_unique<State>()) {
    applyAllocationLimitOnce();
    state_->reader.setFileName(QString::fromStdString(filePath));
    state_->reader.setAutoTransform(true);
}

BoundedImageReader::~BoundedImageReader() = default;

std::optional<QSize> BoundedImageReader::size() {
    if (!state_->headerSize) {
        const QSize size = state_->reader.canRead() ? state_->reader.size() : QSize();
        state_->headerSize = size.isValid() ? std::optional<QSize>(size) : std::nullopt;
    }
    return *state_->headerSize;
}

bool BoundedImageReader::isVector() {
    const QByteArray format = state_->reader.format();
    return format == "svg" || format == "svgz";
}

std::optional<QImage> BoundedImageReader::read() {
    const auto declared = size();
    if (!declared) {
        return std::nullopt;
    }
    if (isVector() && pixelCount(*declared) > state_->pixelCap) {
        // The factor applies to both sides, so the area shrinks by its square: 8192 x 8192 against
        // the default cap gives 0.5 and so 4096 x 4096.
        const double factor = std::sqrt(static_cast<double>(state_->pixelCap) / pixelCount(*declared));
        return decode(scaledDown(*declared, factor));
    }
    return decode(std::nullopt);
}

std::optional<QImage> BoundedImageReader::readFitting(int longerSide) {
    const auto declared = size();
    if (!declared || longerSide < 1) {
        return std::nullopt;
    }
    const int longest = std::max(declared->width(), declared->height());
    if (longest <= longerSide) {
        return read();
    }
    // 400 x 200 with a longer side of 100 gives a factor of 0.25 and so 100 x 50.
    return decode(scaledDown(*declared, static_cast<double>(longerSide) / longest));
}

std::optional<QImage> BoundedImageReader::readScaled(QSize size) {
    if (!isWithinCap(size) || !this->size()) {
        return std::nullopt;
    }
    return decode(size);
}

bool BoundedImageReader::isWithinCap(QSize size) const {
    return size.width() >= 1 && size.height() >= 1 && pixelCount(size) <= state_->pixelCap;
}

std::optional<QImage> BoundedImageReader::decode(std::optional<QSize> scaledSize) {
    const auto declared = size();
    if (!declared) {
        return std::nullopt;
    }
    // A bitmap is decoded whole before any scaling, so its own size is what memory pays for.
    const QSize decodedSize = isVector() && scaledSize ? *scaledSize : *declared;
    // A 5000 x 5000 bitmap asked for at 64 x 64 is refused under the default cap, since its
    // 25000000 pixels exceed 16777216; an SVG of that size passes.
    if (!isWithinCap(decodedSize) || (scaledSize && !isWithinCap(*scaledSize))) {
        return std::nullopt;
    }
    if (scaledSize && *scaledSize != *declared) {
        state_->reader.setScaledSize(*scaledSize);
    }
    QImage image = state_->reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

} // namespace kestrovane
