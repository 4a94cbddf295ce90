#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kestrovane {

// Decodes images from bytes or files that may come from anywhere, so that a header's
// claimed size can never drive a huge allocation: the size is read from the header
// first and checked against a pixel cap before a single pixel is decoded, and Qt's
// allocation limit backs that up for formats whose header tells too little.
// Orientation (EXIF and the like) is always applied. Vector images are judged by the
// size they are rendered at, not the size they declare.
class BoundedImageReader {
public:
    // 4096 x 4096: the largest bitmap an icon path ever needs to decode.
    static constexpr std::int64_t maximumPixelCount = 4096LL * 4096LL;
    // That many pixels at 8 bytes each (16-bit RGBA), the widest format decoded.
    static constexpr int allocationLimitMegabytes = 128;

    // `data` must outlive the reader; it is not copied. `pixelCap` bounds every
    // bitmap decoded; past `maximumPixelCount`, Qt's allocation limit still holds.
    explicit BoundedImageReader(std::span<const std::uint8_t> data, std::int64_t pixelCap = maximumPixelCount);
    explicit BoundedImageReader(const std::string& filePath);
    ~BoundedImageReader();
    BoundedImageReader(const BoundedImageReader&) = delete;
    BoundedImageReader& operator=(const BoundedImageReader&) = delete;

    // The pixel size of the first image, orientation applied, read from the header only.
    [[nodiscard]] std::optional<QSize> size();
    [[nodiscard]] bool isVector();

    // The first image at its own size (a vector too large for the cap is rendered smaller).
    [[nodiscard]] std::optional<QImage> read();
    // The first image shrunk to at most `longerSide` pixels on its longer side, never enlarged.
    [[nodiscard]] std::optional<QImage> readFitting(int longerSide);
    // The first image scaled to exactly `size` pixels (vectors are rendered at it).
    [[nodiscard]] std::optional<QImage> readScaled(QSize size);

private:
    [[nodiscard]] std::optional<QImage> decode(std::optional<QSize> scaledSize);
    [[nodiscard]] bool isWithinCap(QSize size) const;

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kestrovane
