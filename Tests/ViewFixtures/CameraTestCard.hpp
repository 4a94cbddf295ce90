#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kestrovane::CameraTestCard {

// For a fixture object {"cameraTestCard": {"width": …, "height": …}}, a camera frame
// of a test card that size, converted as the capture service converts camera frames:
// fixtures show previews without a camera. None for any other object.
[[nodiscard]] std::optional<QVariant> frame(const QVariantMap& object);

} // namespace kestrovane::CameraTestCard
