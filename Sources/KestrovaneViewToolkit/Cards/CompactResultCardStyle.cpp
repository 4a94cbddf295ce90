/*
 * Maps a card's selected and hovered flags to fixed opacities and stores nothing; the glass tint
 * tests selection first, so a card both selected and hovered gets 0.08, not 0.045.
 */
#include "KestrovaneViewToolkit/Cards/CompactResultCardStyle.hpp"

namespace kestrovane {

qreal CompactResultCardStyle::glassTintOpacity(bool isSelected, bool isHovered) {
    if (isSelected) {
        return 0.08;
    }
    return isHovered ? 0.045 : 0;
}

qreal CompactResultCardStyle::borderOpacity(bool isSelected) {
    return isSelected ? 0.18 : 0.06;
}

qreal CompactResultCardStyle::chipTintOpacity(bool isSelected) {
    return isSelected ? 0.1 : 0.055;
}

qreal CompactResultCardStyle::chipBorderOpacity(bool isSelected) {
    return isSelected ? 0.16 : 0.07;
}

} // namespace kestrovane
