#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// The shape a loaded image is cut to.
enum class IconImageClip {
    none,
    roundedRectangle,
    circle,
};

// How a loaded image is drawn in its square: its cut, its colour when drawn as a
// template (its alpha filled with one colour), and the shadows under what remains.
struct IconImageStyle {
    IconImageClip clip = IconImageClip::none;
    double cornerRadius = 0;
    std::optional<IconColor> templateColor;
    std::vector<IconShadow> shadows;

    bool operator==(const IconImageStyle&) const = default;
};

// An application's own icon: its colours and outline, over a soft drop shadow.
[[nodiscard]] IconImageStyle appIconImageStyle();

// The image on a glass tile: white and darker-shadowed as a template, else its own colours.
[[nodiscard]] IconImageStyle assetGlassImageStyle(bool isTemplate);

// The loaded image alone, cut to a rounded square.
[[nodiscard]] IconImageStyle clippedImageStyle(double cornerRadius);

// The loaded image alone, as a template in `color`.
[[nodiscard]] IconImageStyle templateImageStyle(const IconColor& color);

// A fetched image: a circle for the circle mask, a rounded square for the others.
[[nodiscard]] IconImageStyle remoteImageStyle(CommandIconMask mask, double cornerRadius);

// The remote icon's fallback image, never cut.
[[nodiscard]] IconImageStyle remoteFallbackImageStyle();

// The shadow the remote icon's frame casts, whatever it shows.
[[nodiscard]] IconShadow remoteIconShadow();

// The shadow under the white symbol of a glass tile.
[[nodiscard]] IconShadow glassSymbolShadow();

} // namespace kestrovane
