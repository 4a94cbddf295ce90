#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"

#include <QColor>

namespace kestrovane {

// The colours markdown is drawn in, resolved from the names the appearance table uses.
struct LauncherMarkdownPalette {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor accent;

    [[nodiscard]] QColor color(LauncherMarkdownColor name) const;
    [[nodiscard]] QColor color(LauncherMarkdownColor name, double opacity) const;
};

// The launcher palette's colours for markdown.
[[nodiscard]] LauncherMarkdownPalette launcherMarkdownPalette();

} // namespace kestrovane
