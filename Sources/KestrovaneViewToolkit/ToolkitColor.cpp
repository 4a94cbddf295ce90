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

QVariant tintColor(const std::optional<CommandIconTint>& tint) {
    return tint ? QVariant(qColor(color(*tint))) : QVariant();
}

} // namespace kestrovane
