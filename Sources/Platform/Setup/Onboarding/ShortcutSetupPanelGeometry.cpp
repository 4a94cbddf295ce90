/*
 * Works out the setup panel's frame when it opens and when its page changes size.
 */
#include "Platform/Setup/Onboarding/ShortcutSetupPanelGeometry.hpp"

#include <algorithm>

namespace kestrovane::ShortcutSetupPanelGeometry {

QRect resized(const QRect& frame, const QSize& size, const std::optional<QRect>& available) {
    auto x = frame.x();
    auto y = frame.y();
    if (available) {
        // The outer max wins for an oversized panel. In an area from 0 to 1000, a panel 300 wide
        // at 900 moves to 700.
        x = std::max(available->left(), std::min(available->x() + available->width() - size.width(), x));
        y = std::max(available->top(), std::min(available->y() + available->height() - size.height(), y));
    }
    return {QPoint(x, y), size};
}

QRect centred(const QSize& size, const QRect& available) {
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return frame;
}

} // namespace kestrovane::ShortcutSetupPanelGeometry
