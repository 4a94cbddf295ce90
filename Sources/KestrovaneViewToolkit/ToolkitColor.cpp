/*
 * Turns the kit's colour types into QColor. The IconColor and ColorComponents overloads both end
 * in the SRGBColor one, the single place where channels narrow from double to float.
 */
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

namespace kestrovane {

QColor qColor(const IconColor& colour) {
    return qColor(resolvedInDarkAppearance(colour));
}

QColor qColor(const SRGBColor& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.opacity));
}

QColor qColor(const ColorComponents& colour) {
    return qColor(SRGBColor{colour.red, colour.green, colour.blue, colour.alpha});
}

QColor whiteWithOpacity(double opacity) {
    return qColor(IconColor{SystemColor::white, opacity});
}

QColor blackWithOpacity(double opacity) {
    return qColor(IconColor{SystemColor::black, opacity});
}

QColor fadedColor(QColor colour, double opacity) {
    // Scales the present alpha instead of replacing it: 0.5 faded by 0.5 gives 0.25. `colour` is a
    // copy, so the caller's stays unchanged.
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

QColor tintColor(const std::optional<CommandIconTint>& tint) {
    return qColor(tint ? color(*tint) : IconColor{SystemColor::secondary});
}

} // namespace kestrovane
