#pragma once

#include "CameraFeature/CameraValues.hpp"
#include "LauncherFeature/Scene/SceneRect.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace kestrovane {

// The camera footer: the command's title pill on the left; on the right the open
// actions palette, a progress pill while the camera is busy, or the action buttons.
namespace LauncherCameraFooter {

struct Trailing {
    enum class Kind { none, palette, progress, actionButtons };

    Kind kind = Kind::none;
    std::string progressText{};
    // The divider and the "Actions" button beside the primary button.
    bool showsActionsButton = false;

    bool operator==(const Trailing&) const = default;
};

[[nodiscard]] Trailing trailing(const CameraPhase& phase, std::size_t actionCount, bool isPaletteVisible);
// The title of the command the camera was opened for, or the camera command's own without one.
[[nodiscard]] std::string title(const std::optional<std::string>& commandTitle);
// The palette stays clear of the panel's edges and the footer.
[[nodiscard]] SceneSize paletteMaximumSize(const SceneSize& panel);

} // namespace LauncherCameraFooter
} // namespace kestrovane
