#pragma once

#include "Support/TestFiles.hpp"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Files the icon tests lay out in their temporary folders.
namespace kestrovane::test {

using Bytes = std::vector<std::uint8_t>;

void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
[[nodiscard]] Bytes readBytes(const std::filesystem::path& path);

// A PNG of `width` x `height` pixels filled with `colour`.
[[nodiscard]] Bytes pngBytes(int width, int height, QRgb colour);
void writePng(const std::filesystem::path& path, int width, int height, QRgb colour);

// Sets the file's modification time to `secondsSinceEpoch`.
void setModificationTime(const std::filesystem::path& path, std::int64_t secondsSinceEpoch);

} // namespace kestrovane::test
