/*
 * Keeps one panel frame as text under a single defaults key, and checks it on both ways: save
 * skips empty frames, load refuses text that no longer fits.
 */
#include "LauncherFeature/Panel/LauncherPanelFrameRepository.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

#include <cmath>

namespace kestrovane {

LauncherPanelFrameRepository::LauncherPanelFrameRepository(UserDefaultsStore& defaults, ScreenSize preferredSize)
    : defaults_(defaults), preferredSize_(preferredSize) {}

std::optional<ScreenRect> LauncherPanelFrameRepository::load() const {
    const auto stored = defaults_.stringValue(key);
    if (!stored) {
        return std::nullopt;
    }
    const auto frame = parseRectangleString(*stored);
    // The size may differ by less than one point: against a preferred width of 690, 690.5 passes
    // and 691 is refused.
    if (!frame || frame->isEmpty() || std::fabs(frame->width - preferredSize_.width) >= 1 ||
        std::fabs(frame->height - preferredSize_.height) >= 1) {
        return std::nullopt;
    }
    return frame;
}

void LauncherPanelFrameRepository::save(const ScreenRect& frame) const {
    if (!frame.isEmpty()) {
        defaults_.setString(key, rectangleString(frame));
    }
}

} // namespace kestrovane
