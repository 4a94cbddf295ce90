#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// Images the tests make on the fly, encoded as the formats they exercise.
namespace kestrovane::test {

using Bytes = std::vector<std::uint8_t>;

[[nodiscard]] Bytes encoded(const QImage& image, const char* format);

// A width x height image filled with `colour`.
[[nodiscard]] QImage filledImage(int width, int height, QRgb colour);

// A PNG whose header claims `width` x `height` 8-bit grey pixels, followed by `rows`
// rows of real, all-black data (fewer rows than claimed make a truncated file).
[[nodiscard]] Bytes greyPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows);

[[nodiscard]] QImage decoded(const Bytes& bytes);

} // namespace kestrovane::test
