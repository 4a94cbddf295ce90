/*
 * Answers from plain values whether the dots should draw and at what pixel size.
 */
#include "KestrovaneViewToolkit/Loading/FluidDotsPauseRule.hpp"

#include <algorithm>

namespace kestrovane {

bool fluidDotsDraw(const FluidDotsVisibility& visibility) {
    return visibility.hasParent && visibility.isVisible && visibility.opacity > 0.01 && visibility.size.width() > 0 &&
           visibility.size.height() > 0 && visibility.windowVisible && visibility.windowExposed;
}

QSizeF fluidDotsResolution(const QSizeF& size, double devicePixelRatio) {
    // Each side is held at one or more separately: 0 by 20 at ratio 2 gives 1 by 40.
    return {std::max(1.0, size.width() * devicePixelRatio), std::max(1.0, size.height() * devicePixelRatio)};
}

} // namespace kestrovane
