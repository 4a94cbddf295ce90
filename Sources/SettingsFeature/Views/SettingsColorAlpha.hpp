#pragma once

#include <QColor>

namespace kestrovane {

// The colour with its alpha replaced, from 0 (clear) to 1 (opaque).
[[nodiscard]] inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace kestrovane
