/*
 * Carries camera frames into and out of QVariants and lends their pixels to QImage; an absent
 * frame travels as an invalid QVariant and comes back as none.
 */
#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"

#include <memory>

namespace kestrovane::CameraFrameValue {

QVariant toVariant(const std::optional<CameraFrame>& frame) {
    return frame ? QVariant::fromValue(*frame) : QVariant();
}

std::optional<CameraFrame> fromVariant(const QVariant& value) {
    if (!value.canConvert<CameraFrame>()) {
        return std::nullopt;
    }
    auto frame = value.value<CameraFrame>();
    // Frames without a picture are dropped here because image() dereferences the picture
    // unchecked.
    return frame.image ? std::optional(std::move(frame)) : std::nullopt;
}

QImage image(const CameraFrame& frame) {
    const auto& picture = *frame.image;
    // QImage does not own the pixels, so this heap-held reference is released by the cleanup
    // function once the last copy of the image is gone.
    auto* owner = new std::shared_ptr<const CameraImage>(frame.image);
    return QImage(
        picture.pixels.data(), picture.width, picture.height, picture.bytesPerLine, QImage::Format_RGB32,
        [](void* held) { delete static_cast<std::shared_ptr<const CameraImage>*>(held); }, owner);
}

} // namespace kestrovane::CameraFrameValue
