/*
 * Converts between red, green, blue components and hue, saturation, brightness. Both directions
 * pass the hue through the same wrapping, so any finite angle can go in and none needs folding
 * beforehand. Nothing here clamps, so components outside 0...1 are carried through the arithmetic.
 */
#include "KestrovaneColor/ColorHSB.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrovane {

double wrappedHueDegrees(double degrees) {
    // fmod keeps the sign of its first argument: -390 gives -30, which the next line lifts to 330.
    const double hue = std::fmod(degrees, 360);
    return hue < 0 ? hue + 360 : hue;
}

HSBComponents hsb(const ColorComponents& color) {
    const double maximum = std::max({color.red, color.green, color.blue});
    const double minimum = std::min({color.red, color.green, color.blue});
    const double chroma = maximum - minimum;
    double hue = 0;
    if (chroma > 0) {
        if (maximum == color.red) {
            // Negative when blue exceeds green: (1, 0, 0.5) gives -0.5, thus -30 degrees, wrapped
            // to 330 on return.
            hue = (color.green - color.blue) / chroma;
        } else if (maximum == color.green) {
            hue = (color.blue - color.red) / chroma + 2;
        } else {
            hue = (color.red - color.green) / chroma + 4;
        }
    }
    return {.hueDegrees = wrappedHueDegrees(hue * 60),
            .saturation = maximum > 0 ? chroma / maximum : 0,
            .brightness = maximum};
}

ColorComponents colorFromHSB(const HSBComponents& hsb, double alpha) {
    // Hue 210, saturation 0.5, brightness 0.8: sector 3.5, chroma 0.4, x 0.2, m 0.4, giving (0.4,
    // 0.6, 0.8).
    const double sector = wrappedHueDegrees(hsb.hueDegrees) / 60;
    const double chroma = hsb.saturation * hsb.brightness;
    const double x = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1));
    const double m = hsb.brightness - chroma;
    std::array<double, 3> rgb{};
    if (sector < 1) {
        rgb = {chroma, x, 0};
    } else if (sector < 2) {
        rgb = {x, chroma, 0};
    } else if (sector < 3) {
        rgb = {0, chroma, x};
    } else if (sector < 4) {
        rgb = {0, x, chroma};
    } else if (sector < 5) {
        rgb = {x, 0, chroma};
    } else {
        rgb = {chroma, 0, x};
    }
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, alpha};
}

} // namespace kestrovane
