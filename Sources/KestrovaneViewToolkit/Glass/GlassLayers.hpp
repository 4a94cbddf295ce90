#pragma once

#include <QColor>
#include <QGradientStops>

#include <optional>

namespace kestrovane {

// What a glass surface paints behind its content, apart from the glass itself.
struct GlassSurfaceBackground {
    std::optional<QColor> fill;
    QGradientStops scrim; // top (0) to bottom (1)
};

// The scrim starts a third of the way from its top opacity to its bottom one, so the
// top of a surface is never quite as dark as asked.
[[nodiscard]] double glassScrimTopOpacity(double scrimTopOpacity, double scrimBottomOpacity);

// The supporting background's own darkening, which replaces the fill and the caller's scrim.
[[nodiscard]] QGradientStops supportingGlassGradient();

[[nodiscard]] GlassSurfaceBackground glassSurfaceBackground(bool usesSupportingBackground, double scrimTopOpacity,
                                                            double scrimBottomOpacity);

// The background as one gradient: the fill with the scrim over it at every stop, so
// painting it fills the shape once.
[[nodiscard]] QGradientStops flattened(const GlassSurfaceBackground& background);

// The rim drawn around a glass surface, bright at the top.
[[nodiscard]] QGradientStops glassRimGradient();

[[nodiscard]] QGradientStops menuHairlineGradient();

} // namespace kestrovane
