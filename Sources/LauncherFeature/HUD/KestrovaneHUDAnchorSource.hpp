#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDScreens.hpp"

#include <memory>
#include <optional>

namespace kestrovane {

// What the heads-up display hangs under: the tray icon, live.
class KestrovaneHUDAnchorView {
public:
    virtual ~KestrovaneHUDAnchorView() = default;
    // Where the item is on the desktop; empty when the tray does not say.
    [[nodiscard]] virtual ScreenRect geometry() const = 0;
};

struct KestrovaneHUDAnchor {
    ScreenRect itemFrame;
    KestrovaneHUDScreen screen;

    bool operator==(const KestrovaneHUDAnchor&) const = default;
};

// Shared by the tray icon, which sets itself as the anchor, and the heads-up
// display, which reads it. Held weakly, so the anchor goes with the tray icon.
class KestrovaneHUDAnchorSource {
public:
    explicit KestrovaneHUDAnchorSource(KestrovaneHUDScreens screens) : screens_(std::move(screens)) {}

    void setAnchorView(const std::shared_ptr<const KestrovaneHUDAnchorView>& view) { anchorView_ = view; }
    // Clears the anchor only while it is still `view`, so a newer anchor survives.
    void clearAnchorView(const std::shared_ptr<const KestrovaneHUDAnchorView>& view);

    // None without a view, with an empty geometry, with one at the desktop's origin (an
    // icon not docked yet) or with one on no screen.
    [[nodiscard]] std::optional<KestrovaneHUDAnchor> anchor() const;

    [[nodiscard]] const KestrovaneHUDScreens& screens() const { return screens_; }

private:
    KestrovaneHUDScreens screens_;
    std::weak_ptr<const KestrovaneHUDAnchorView> anchorView_;
};

} // namespace kestrovane
