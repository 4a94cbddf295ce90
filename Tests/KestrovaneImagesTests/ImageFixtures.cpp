/*
 * Builds the images used by the tests as encoded bytes and decodes results back to QImage.
 * Ordinary pictures go through Qt's writer. greyPng() instead assembles the PNG chunk by chunk,
 * because its header may claim more rows than the data holds, which a normal encoder would not
 * produce.
 */
#include "ImageFixtures.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <array>
#include <stdexcept>

namespace kestrovane::test {

namespace {

// PNG readers check this sum per chunk. The register starts as all ones and is inverted at the
// end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast, a signed char such as 0x89 would widen to 0xFFFFFF89 and disturb the
        // upper bits.
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction turns the low bit into a mask: 1 gives all ones and applies the
            // polynomial, 0 gives zero and leaves a plain shift.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value >> 24));
    out.append(static_cast<char>(value >> 16));
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

// The length counts the payload alone, whereas the checksum covers the type and the payload.
void appendChunk(QByteArray& out, const char* type, const QByteArray& payload) {
    appendBigEndian(out, static_cast<std::uint32_t>(payload.size()));
    const QByteArray typed = QByteArray(type) + payload;
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

} // namespace

Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        throw std::runtime_error("could not encode a fixture image");
    }
    return Bytes(data.begin(), data.end());
}

QImage filledImage(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

Bytes greyPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // The explicit length is needed because the literal holds NUL bytes.
    header.append(QByteArray("\x08\x00\x00\x00\x00", 5)); // 8-bit grey, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    // Each scanline starts with a filter byte, hence 1 + width. Widening before multiplying keeps
    // large sizes from wrapping at 32 bits.
    const QByteArray scanlines(static_cast<qsizetype>(rows) * (1 + static_cast<qsizetype>(width)), '\0');
    appendChunk(png, "IDAT", qCompress(scanlines).mid(4)); // qCompress prefixes the zlib stream with its length
    appendChunk(png, "IEND", QByteArray());
    return Bytes(png.begin(), png.end());
}

QImage decoded(const Bytes& bytes) {
    // fromRawData() does not copy, so the bytes must stay alive until decoding ends. Undecodable
    // data gives a null QImage.
    return QImage::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

} // namespace kestrovane::test
