#pragma once

#include "KestrovaneColor/ColorComponents.hpp"

namespace kestrovane {

// A colour as hue, saturation and brightness (HSV), the way colour pickers and
// tints adjust it.
struct HSBComponents {
    double hueDegrees = 0; // 0 ..< 360
    double saturation = 0; // 0 ... 1
    double brightness = 0; // 0 ... 1

    bool operator==(const HSBComponents&) const = default;
};

// Any angle folded into 0 ..< 360.
[[nodiscard]] double wrappedHueDegrees(double degrees);

// Of the red, green and blue components; a grey has hue 0.
[[nodiscard]] HSBComponents hsb(const ColorComponents& color);
[[nodiscard]] ColorComponents colorFromHSB(const HSBComponents& hsb, double alpha);

} // namespace kestrovane
