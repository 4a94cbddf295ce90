#pragma once

#include <string_view>

namespace kestrovane {

enum class LauncherFontWeight {
    regular,
    medium,
    semibold,
};

// The system font at a size in points and a weight.
struct LauncherFont {
    double size = 0;
    LauncherFontWeight weight = LauncherFontWeight::regular;

    bool operator==(const LauncherFont&) const = default;
};

// Measures text as the views draw it, so layout rules can place things after the
// typed text without a view toolkit. The live measurer uses the views' fonts.
class LauncherTextMeasurer {
public:
    virtual ~LauncherTextMeasurer() = default;

    // The advance width of the text on one line, in points, unrounded.
    [[nodiscard]] virtual double width(std::string_view text, const LauncherFont& font) const = 0;
};

} // namespace kestrovane
