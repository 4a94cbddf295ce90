#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace kestrovane {

namespace ShortcutSetupPanelGeometry {

// `frame` at `size` with its top-left corner kept, then moved inside `available` (the
// screen's area without panels) when there is one; a panel larger than it ends at its
// top-left corner.
[[nodiscard]] QRect resized(const QRect& frame, const QSize& size, const std::optional<QRect>& available);

// `size` centred in `available`.
[[nodiscard]] QRect centred(const QSize& size, const QRect& available);

} // namespace ShortcutSetupPanelGeometry
} // namespace kestrovane
