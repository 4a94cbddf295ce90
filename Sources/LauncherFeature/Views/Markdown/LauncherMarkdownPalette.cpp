/*
 * Turns the colour names of markdown looks into concrete colours, optionally faded.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownPalette.hpp"

#include "KestrovaneViewToolkit/LauncherPalette.hpp"

namespace kestrovane {
namespace {

QColor faded(QColor color, double opacity) {
    // Multiplies the alpha the colour already has instead of replacing it: alpha 0.5 at opacity
    // 0.5 gives 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

QColor LauncherMarkdownPalette::color(LauncherMarkdownColor name) const {
    switch (name) {
    case LauncherMarkdownColor::primary:
        return primary;
    case LauncherMarkdownColor::secondary:
        return secondary;
    case LauncherMarkdownColor::tertiary:
        return tertiary;
    case LauncherMarkdownColor::accent:
        return accent;
    }
    // Reached only by a value outside the four names above.
    return primary;
}

QColor LauncherMarkdownPalette::color(LauncherMarkdownColor name, double opacity) const {
    return faded(color(name), opacity);
}

LauncherMarkdownPalette launcherMarkdownPalette() {
    // The order must follow the struct's members: all four are QColor, so a swap would still
    // compile.
    return {LauncherPalette::primary(), LauncherPalette::secondary(), LauncherPalette::tertiary(),
            LauncherPalette::accent()};
}

} // namespace kestrovane
