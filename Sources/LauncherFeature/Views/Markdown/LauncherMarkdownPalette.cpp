#include "LauncherFeature/Views/Markdown/LauncherMarkdownPalette.hpp"

#include <QPalette>

namespace kestrovane {
namespace {

constexpr double secondaryOpacity = 0.55;
constexpr double tertiaryOpacity = 0.3;

QColor faded(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

LauncherMarkdownPalette LauncherMarkdownPalette::from(const QPalette& palette) {
    const auto text = palette.color(QPalette::Text);
    return {.primary = text,
            .secondary = faded(text, secondaryOpacity),
            .tertiary = faded(text, tertiaryOpacity),
            .accent = palette.color(QPalette::Highlight)};
}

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
    return primary;
}

QColor LauncherMarkdownPalette::color(LauncherMarkdownColor name, double opacity) const {
    return faded(color(name), opacity);
}

} // namespace kestrovane
