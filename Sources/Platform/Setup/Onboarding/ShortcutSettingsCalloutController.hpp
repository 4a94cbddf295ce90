#pragma once

#include "OnboardingFeature/ShortcutSettingsReading.hpp"

#include <QPointer>
#include <QWindow>

#include <memory>
#include <optional>

namespace kestrovane {

class ShortcutSettingsArrowWindow;

// Places the setup panel (the companion) beside the desktop's Settings window and draws
// the arrow from it to the target in an overlay above it. The companion is never owned:
// once it is gone, presentations only hide the overlay. Main thread only.
class ShortcutSettingsCalloutController {
public:
    ShortcutSettingsCalloutController();
    ~ShortcutSettingsCalloutController();
    ShortcutSettingsCalloutController(const ShortcutSettingsCalloutController&) = delete;
    ShortcutSettingsCalloutController& operator=(const ShortcutSettingsCalloutController&) = delete;

    // Rectangles as the accessibility bus reads them; none hides the overlay.
    void present(const std::optional<ShortcutSettingsAnchor>& anchor);
    // Null clears the companion and hides the overlay.
    void attach(QWindow* companion);
    void hideOverlay();

    [[nodiscard]] QWindow* overlay() const;

private:
    QPointer<QWindow> companion_;
    std::unique_ptr<ShortcutSettingsArrowWindow> overlay_;
};

} // namespace kestrovane
