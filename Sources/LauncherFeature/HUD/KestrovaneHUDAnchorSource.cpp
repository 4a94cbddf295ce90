#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

namespace kestrovane {

void KestrovaneHUDAnchorSource::clearAnchorView(const std::shared_ptr<const KestrovaneHUDAnchorView>& view) {
    if (anchorView_.lock() == view) {
        anchorView_.reset();
    }
}

std::optional<KestrovaneHUDAnchor> KestrovaneHUDAnchorSource::anchor() const {
    const auto view = anchorView_.lock();
    if (!view) {
        return std::nullopt;
    }
    const auto itemFrame = view->geometry();
    if (itemFrame.isEmpty()) { // a tray that does not say where its icon is
        return std::nullopt;
    }
    // An icon the tray has not docked yet is a window of its own at the desktop's
    // origin: under it the heads-up would stand at the screen's left edge.
    if (itemFrame.x == 0 && itemFrame.y == 0) {
        return std::nullopt;
    }
    auto screen = screens_.screenAt(itemFrame.centre());
    if (!screen) {
        return std::nullopt;
    }
    return KestrovaneHUDAnchor{itemFrame, *screen};
}

} // namespace kestrovane
