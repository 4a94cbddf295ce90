#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// An image file re-encoded as PNG, as the clipboard offers images.
namespace ImageFilePNG {

// Nothing when the file cannot be read or decoded as an image, or is larger than
// the bounded image reader decodes. Any thread.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& path);

} // namespace ImageFilePNG
} // namespace kestrovane
