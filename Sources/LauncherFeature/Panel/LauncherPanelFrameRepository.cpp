#include "LauncherFeature/Panel/LauncherPanelFrameRepository.hpp"

#include "KestrovaneShared/UserDefaultsStore.hpp"

#include <cmath>

namespace kestrovane {

LauncherPanelFrameRepository::LauncherPanelFrameRepository(UserDefaultsStore& defaults, PanelSize preferredSize)
    : defaults_(defaults), preferredSize_(preferredSize) {}

std::optional<PanelRect> LauncherPanelFrameRepository::load() const {
    const auto stored = defaults_.stringValue(key);
    if (!stored) {
        return std::nullopt;
    }
    const auto frame = parseRectangleString(*stored);
    if (!frame || !frame->hasPositiveSize() || std::fabs(frame->width - preferredSize_.width) >= 1 ||
        std::fabs(frame->height - preferredSize_.height) >= 1) {
        return std::nullopt;
    }
    return frame;
}

void LauncherPanelFrameRepository::save(const PanelRect& frame) const {
    if (frame.hasPositiveSize()) {
        defaults_.setString(key, rectangleString(frame));
    }
}

} // namespace kestrovane
