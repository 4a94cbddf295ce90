/*
 * Turns camera frames into preview images with their own pixel buffer, or into full-size photos.
 * Both end up in Qt's 32-bit RGB format.
 */
#include "Platform/Multimedia/CameraFrameConversion.hpp"

#include <QImage>
#include <QVideoFrame>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kestrovane::CameraFrameConversion {

std::shared_ptr<const CameraImage> preview(const QVideoFrame& frame) {
    return preview(frame.toImage());
}

std::shared_ptr<const CameraImage> preview(const QImage& picture) {
    if (picture.isNull()) {
        return nullptr;
    }
    const int longest = std::max(picture.width(), picture.height());
    // Capped at 1 so that small pictures are not enlarged: 1920x1080 gives 1280/1920 and becomes
    // 1280x720, while 640x480 keeps its size.
    const double scale = longest >= 1 ? std::min(1.0, double(previewLongestSide) / longest) : 1.0;
    const int width = int(std::lround(picture.width() * scale));
    const int height = int(std::lround(picture.height() * scale));
    // A very thin picture can round away: 4000x1 scales by 0.32, its height becomes 0, and there
    // is no preview.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    QImage scaled =
        scale < 1 ? picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture;
    scaled.convertTo(QImage::Format_RGB32);

    auto image = std::make_shared<CameraImage>();
    image->width = width;
    image->height = height;
    // Read after the conversion, which can change the row length. The copy below takes whole rows
    // with any padding, so readers must step by this value.
    image->bytesPerLine = int(scaled.bytesPerLine());
    image->format = CameraPixelFormat::xrgb32;
    image->pixels.resize(std::size_t(scaled.sizeInBytes()));
    std::memcpy(image->pixels.data(), scaled.constBits(), image->pixels.size());
    return image;
}

QImage photo(const QVideoFrame& frame, bool isMirrored) {
    QImage picture = frame.toImage();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    picture.convertTo(QImage::Format_RGB32);
    return isMirrored ? picture.mirrored(true, false) : picture;
}

} // namespace kestrovane::CameraFrameConversion
