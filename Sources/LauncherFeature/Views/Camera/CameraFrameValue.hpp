#pragma once

#include "CameraFeature/CameraFrame.hpp"

#include <QImage>
#include <QMetaType>
#include <QVariant>

// A camera frame travels to QML inside a QVariant, unconverted.
Q_DECLARE_METATYPE(kestrovane::CameraFrame)

namespace kestrovane::CameraFrameValue {

[[nodiscard]] QVariant toVariant(const std::optional<CameraFrame>& frame);
// None for anything that is not a frame with a picture.
[[nodiscard]] std::optional<CameraFrame> fromVariant(const QVariant& value);
// The frame's pixels seen as a QImage without copying them; the image keeps the
// picture alive as long as it or a copy of it lives.
[[nodiscard]] QImage image(const CameraFrame& frame);

} // namespace kestrovane::CameraFrameValue
