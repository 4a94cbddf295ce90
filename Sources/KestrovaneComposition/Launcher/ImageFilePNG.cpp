/*
 * Reads an image through the bounded reader and encodes the result as PNG data, passing on nothing
 * when the read gives no image.
 */
#include "KestrovaneComposition/Launcher/ImageFilePNG.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"

namespace kestrovane::ImageFilePNG {

std::optional<std::vector<std::uint8_t>> read(const std::string& path) {
    const auto image = BoundedImageReader(path).read();
    return image ? KestrovaneIconNormalization::pngData(*image) : std::nullopt;
}

} // namespace kestrovane::ImageFilePNG
