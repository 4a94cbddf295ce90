/*
 * Computes the colours of a glass surface as gradient stops, without painting anything.
 * glassSurfaceBackground picks either a fill with the caller's scrim or the supporting gradient
 * alone, and flattened merges that choice into one list of stops. The rim and hairline gradients
 * stand apart from it.
 */
#include "KestrovaneViewToolkit/Glass/GlassLayers.hpp"

#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

namespace kestrovane {
double glassScrimTopOpacity(double scrimTopOpacity, double scrimBottomOpacity) {
    // With 0.2 at the top and 0.6 at the bottom this gives 0.2 + 0.4 * 0.32 = 0.328; equal
    // opacities come back unchanged.
    return scrimTopOpacity + (scrimBottomOpacity - scrimTopOpacity) * 0.32;
}

QGradientStops supportingGlassGradient() {
    return {{0.0, blackWithOpacity(0.44)}, {0.56, blackWithOpacity(0.32)}, {1.0, blackWithOpacity(0.18)}};
}

GlassSurfaceBackground glassSurfaceBackground(bool usesSupportingBackground, double scrimTopOpacity,
                                              double scrimBottomOpacity) {
    if (usesSupportingBackground) {
        // The empty fill makes flattened return these stops as they are.
        return {std::nullopt, supportingGlassGradient()};
    }
    return {LauncherVisualTokens::glassFill(),
            {{0.0, blackWithOpacity(glassScrimTopOpacity(scrimTopOpacity, scrimBottomOpacity))},
             {1.0, blackWithOpacity(scrimBottomOpacity)}}};
}

QGradientStops flattened(const GlassSurfaceBackground& background) {
    if (!background.fill) {
        return background.scrim;
    }
    const QColor& fill = *background.fill;
    QGradientStops stops;
    for (const auto& [position, scrim] : background.scrim) {
        // Source-over of premultiplied colours, then back to straight alpha.
        const double alpha = scrim.alphaF() + fill.alphaF() * (1 - scrim.alphaF());
        // Black at 0.5 over white at 0.5 gives an alpha of 0.5 + 0.5 * 0.5 = 0.75 and a channel of
        // 0.25 / 0.75, about 0.33. With alpha 0 there is nothing to divide by, so the channel is
        // 0.
        const auto channel = [&](double over, double under) {
            return alpha > 0 ? (over * scrim.alphaF() + under * fill.alphaF() * (1 - scrim.alphaF())) / alpha : 0.0;
        };
        stops.append({position, QColor::fromRgbF(static_cast<float>(channel(scrim.redF(), fill.redF())),
                                                 static_cast<float>(channel(scrim.greenF(), fill.greenF())),
                                                 static_cast<float>(channel(scrim.blueF(), fill.blueF())),
                                                 static_cast<float>(alpha))});
    }
    return stops;
}

QGradientStops glassRimGradient() {
    return {{0.0, LauncherVisualTokens::glassRimTop()},
            {0.3, QColor::fromRgbF(1, 1, 1, 0.08f)},
            {1.0, LauncherVisualTokens::glassRimBottom()}};
}

QGradientStops menuHairlineGradient() {
    return {{0.0, LauncherVisualTokens::menuHairlineTop()}, {1.0, LauncherVisualTokens::menuHairlineBottom()}};
}

} // namespace kestrovane
