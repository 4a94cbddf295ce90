#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Shrinks, validates, trims and re-encodes icon images. Every function answers
// nothing instead of failing, and every decode goes through BoundedImageReader.
namespace kestrovane::KestrovaneIconNormalization {

using Bytes = std::vector<std::uint8_t>;

// Data longer than this is not normalised.
inline constexpr std::size_t maximumSourceByteCount = 8'388'608;
// The largest width or height decoded for a remote icon's thumbnail.
inline constexpr int maximumPixelDimension = 4096;
inline constexpr int thumbnailLongerSide = 128;

// What the remote icon cache stores: a trimmed PNG of at most 128 pixels on the longer
// side, or the bytes unchanged when they decode but may not be thumbnailed (a bitmap
// wider or taller than 4096 pixels yet within the decoder's pixel cap).
[[nodiscard]] std::optional<Bytes> normalizedIconData(std::span<const std::uint8_t> data);

// A PNG thumbnail of at most 128 pixels on the longer side, or the bytes unchanged when
// they decode but yield no thumbnail.
[[nodiscard]] std::optional<Bytes> thumbnailData(std::span<const std::uint8_t> data);

// The image cropped to the pixels whose alpha is above `alphaThreshold`; the image
// itself (sharing its pixels) when nothing is cropped; nothing for an empty or fully
// transparent image.
[[nodiscard]] std::optional<QImage> trimmedBitmap(const QImage& image, std::uint8_t alphaThreshold);

// trimmedBitmap() measured in pixels (device pixel ratio 1, even when nothing was
// cropped); the image unchanged when trimming yields nothing.
[[nodiscard]] QImage trimmedImage(const QImage& image, std::uint8_t alphaThreshold);

[[nodiscard]] std::optional<Bytes> pngData(const QImage& image);

} // namespace kestrovane::KestrovaneIconNormalization
