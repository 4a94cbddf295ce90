#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <string>

namespace kestrovane {

// A colour read from text, with its canonical hex form, the closest catalogue
// name and the colour written in every supported notation.
struct ColorInterpretation {
    std::string sourceText{};       // trimmed input, with its "color " / "colour " prefix if any
    std::string sourceFormatName{}; // "HEX", "RGB", "HSL", "HSV" or "Name"
    std::string canonicalHex{};     // #RRGGBB, or #RRGGBBAA when not opaque
    std::string displayName{};
    bool displayNameIsApproximate = false;
    std::string rgbText{};
    std::string hslText{};
    std::string displayP3Text{};
    std::string lchText{};
    std::string oklchText{};
    std::string nsColorText{};
    std::string uiColorText{};
    // sRGB components, nominally 0...1; HSL and HSV input may carry values outside.
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    bool operator==(const ColorInterpretation&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::ColorInterpretation)
