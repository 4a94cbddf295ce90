#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"

#include <QColor>

class QPalette;

namespace kestrovane {

// The colours markdown is drawn in, resolved from the names the appearance table uses.
struct LauncherMarkdownPalette {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor accent;

    // Primary is the palette's text, secondary and tertiary fainter forms of it,
    // accent its highlight.
    [[nodiscard]] static LauncherMarkdownPalette from(const QPalette& palette);

    [[nodiscard]] QColor color(LauncherMarkdownColor name) const;
    [[nodiscard]] QColor color(LauncherMarkdownColor name, double opacity) const;
};

} // namespace kestrovane
