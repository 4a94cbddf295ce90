#pragma once

#include <QSizeF>

namespace kestrovane {

// What decides whether anyone can see the fluid dots.
struct FluidDotsVisibility {
    bool hasParent = false;
    bool isVisible = false;
    double opacity = 0;
    QSizeF size;
    bool windowVisible = false;
    bool windowExposed = false;
};

// The dots draw frames only while they can be seen: in a parent, visible, more than
// faintly opaque, not empty, and in a shown window that is on screen.
[[nodiscard]] bool fluidDotsDraw(const FluidDotsVisibility& visibility);

// The shader's resolution: the drawn size in pixels, at least one each way.
[[nodiscard]] QSizeF fluidDotsResolution(const QSizeF& size, double devicePixelRatio);

} // namespace kestrovane
