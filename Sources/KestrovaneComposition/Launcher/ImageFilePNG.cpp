#include "KestrovaneComposition/Launcher/ImageFilePNG.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"

#include <QBuffer>
#include <QByteArray>

namespace kestrovane::ImageFilePNG {

std::optional<std::vector<std::uint8_t>> read(const std::string& path) {
    const auto image = BoundedImageReader(path).read();
    if (!image) {
        return std::nullopt;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image->save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(encoded.begin(), encoded.end());
}

} // namespace kestrovane::ImageFilePNG
