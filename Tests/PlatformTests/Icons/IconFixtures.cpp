/*
 * Builds and reads the files the icon tests need: raw bytes, single-colour PNGs and files with a
 * chosen date. Fixtures that cannot be encoded or dated throw, so a test stops there instead of
 * going on with wrong input.
 */
#include "IconFixtures.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <sys/stat.h>

#include <fcntl.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrovane::test {

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    // The explicit size keeps zero bytes, which are common in PNG data, from ending the text
    // early.
    writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes readBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty bytes, not as an error.
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

Bytes pngBytes(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image)) {
        throw std::runtime_error("could not encode a fixture image");
    }
    return Bytes(data.begin(), data.end());
}

void writePng(const std::filesystem::path& path, int width, int height, QRgb colour) {
    writeBytes(path, pngBytes(width, height, colour));
}

void setModificationTime(const std::filesystem::path& path, std::int64_t secondsSinceEpoch) {
    // The first entry is the access time, the second the modification time.
    const timespec times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
    // Dates a symbolic link itself, not its target.
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("could not date " + path.string());
    }
}

} // namespace kestrovane::test
