#pragma once

namespace kestrovane {

// A colour as sRGB red, green and blue with opacity, nominally 0...1 each.
struct ColorComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const ColorComponents&) const = default;
};

} // namespace kestrovane
