/*
 * Places the companion window and the arrow overlay around an anchor on the desktop. `present` is
 * the single update path: it converts Qt's screens to upward coordinates, has the geometry code
 * lay out the callout, and converts the result back to pixels. Whenever something it needs is
 * lacking, the overlay is taken down and the companion stays where it is.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsCalloutController.hpp"

#include "OnboardingFeature/ShortcutSettingsCalloutGeometry.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsArrowWindow.hpp"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kestrovane {
namespace {

namespace Geometry = ShortcutSettingsCalloutGeometry;

ScreenRect screenRect(const QRect& rect) {
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
            static_cast<double>(rect.height())};
}

QRect pixelRect(const ScreenRect& rect) {
    // Rounds to the nearest pixel, since a plain cast would cut 99.9 to 99.
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
}

} // namespace

ShortcutSettingsCalloutController::ShortcutSettingsCalloutController() = default;

ShortcutSettingsCalloutController::~ShortcutSettingsCalloutController() = default;

QWindow* ShortcutSettingsCalloutController::overlay() const {
    return overlay_.get();
}

void ShortcutSettingsCalloutController::attach(QWindow* companion) {
    companion_ = companion;
    // Detaching removes the overlay at once, as the arrow would have no panel to start from.
    if (!companion) {
        hideOverlay();
    }
}

void ShortcutSettingsCalloutController::hideOverlay() {
    if (overlay_) {
        overlay_->hide();
        overlay_.reset();
    }
}

void ShortcutSettingsCalloutController::present(const std::optional<ShortcutSettingsAnchor>& anchor) {
    const auto screens = QGuiApplication::screens();
    if (!anchor || !companion_ || screens.isEmpty()) {
        hideOverlay();
        return;
    }
    // Qt's y runs down from the first screen's top like the bus's; the geometry's runs up,
    // turned over about the first screen's bottom edge so that screen starts at y 0.
    const auto first = screens.front()->geometry();
    // Summed by hand because `QRect::bottom()` is one less: a screen at y 0 that is 1080 high
    // gives 1080 here, not 1079.
    const double top = first.y() + first.height();
    std::vector<Geometry::Screen> placed;
    for (const auto* screen : screens) {
        placed.push_back({Geometry::flipped(screenRect(screen->geometry()), top),
                          Geometry::flipped(screenRect(screen->availableGeometry()), top)});
    }
    const auto callout = Geometry::callout(*anchor, placed, top, companion_->width(), companion_->height());
    if (!callout) {
        hideOverlay();
        return;
    }
    // The same flip about the same `top` undoes itself: with 1080, a rectangle at y 100 that is 50
    // high goes to 930 and back to 100.
    companion_->setGeometry(pixelRect(Geometry::flipped(callout->companion, top)));
    if (!overlay_) {
        // Made on first need and reused by later calls until it is hidden.
        overlay_ = std::make_unique<ShortcutSettingsArrowWindow>();
    }
    overlay_->setGeometry(pixelRect(Geometry::flipped(callout->overlay, top)));
    // The overlay flips its shapes by its own height, so the new geometry is set first.
    overlay_->setShapes(callout->companionInOverlay, callout->haloInOverlay);
    overlay_->show();
    // Showing a window that is already visible does not restack it, so it is raised on each
    // update.
    overlay_->raise();
}

} // namespace kestrovane
