#pragma once

#include <QVariant>

namespace kestrovane::CameraTestCard {

// Replaces each value {"cameraTestCard": {"width": …, "height": …}} inside
// `value` with a camera frame of a test card that size, converted as the capture
// service converts camera frames: fixtures show previews without a camera.
[[nodiscard]] QVariant resolve(const QVariant& value);

} // namespace kestrovane::CameraTestCard
