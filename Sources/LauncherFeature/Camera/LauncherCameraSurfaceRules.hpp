#pragma once

#include "CameraFeature/CameraValues.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kestrovane {

// What the camera surface layers and says, by the model's state.
namespace LauncherCameraSurfaceRules {

// The live preview while the camera opens or runs; the permission panel otherwise.
[[nodiscard]] bool showsPreview(const CameraPhase& phase);
// The iris covers the preview only while it opens.
[[nodiscard]] bool showsShutter(const CameraPhase& phase);
// The status capsule's line; none hides the capsule.
[[nodiscard]] std::optional<std::string> feedbackMessage(const std::optional<CameraFeedback>& feedback);

// The white flash of a photo request: at once to its peak, then eased out to nothing.
struct Flash {
    double peakOpacity = 0.76;
    std::chrono::milliseconds fadeDuration{280};
    bool operator==(const Flash&) const = default;
};
// Every capture revision after the first flashes once, also the one a new surface finds.
[[nodiscard]] std::optional<Flash> flash(std::int64_t captureRevision);

} // namespace LauncherCameraSurfaceRules
} // namespace kestrovane
