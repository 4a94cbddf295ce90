/*
 * Writes one colour in many notations, from sRGB components to text. The rgb and hex forms round
 * to bytes, while the hsl and initializer forms work on the components as given. The wide-gamut
 * and perceptual forms first undo the sRGB transfer curve, which also clamps, then apply matrices
 * to the linear values. The functions share no state, so they can be called in any order.
 */
#include "KestrovaneColor/ColorTextFormatter.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrovane::ColorTextFormatter {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

// Each row of the matrix gives one component of the result, with the vector taken as a column.
Vector product(const Matrix& matrix, const Vector& vector) {
    Vector result{};
    for (std::size_t row = 0; row < 3; ++row) {
        result[row] = matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return result;
}

// The sRGB transfer function (IEC 61966-2-1) and its inverse.
double linearized(double channel) {
    // Clamping comes first because std::pow of a negative base with exponent 2.4 is NaN, and
    // unclamped HSL or HSV input can be negative.
    const double value = std::clamp(channel, 0.0, 1.0);
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double gammaEncoded(double value) {
    return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

Vector linearSRGB(double red, double green, double blue) {
    return {linearized(red), linearized(green), linearized(blue)};
}

Vector xyz(double red, double green, double blue) {
    static constexpr Matrix toXYZ{{
        {0.4124564, 0.3575761, 0.1804375},
        {0.2126729, 0.7151522, 0.0721750},
        {0.0193339, 0.1191920, 0.9503041},
    }};
    return product(toXYZ, linearSRGB(red, green, blue));
}

// Degrees of the angle of (a, b), in 0...360.
double hueDegrees(double a, double b) {
    // atan2 answers -180 to 180 degrees, so a negative angle needs a full turn added: (0, -1)
    // gives -90, then 270. For (0, 0) the hue is 0.
    const double degrees = std::fmod(std::atan2(b, a) * 180 / std::numbers::pi, 360);
    return degrees < 0 ? degrees + 360 : degrees;
}

struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

Hsl hsl(double red, double green, double blue) {
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double lightness = (maximum + minimum) / 2;
    const double delta = maximum - minimum;
    // Catches black and white too, where the divisor of the saturation below would be 0.
    if (delta == 0) {
        return {0, 0, lightness};
    }
    // For (0.2, 0.4, 0.6), delta is 0.4 and lightness 0.4, so saturation is 0.4 / 0.8 = 0.5; the
    // sector is 3.5 and the hue 210.
    const double saturation = delta / (1 - std::fabs(2 * lightness - 1));
    double sector = 0;
    if (maximum == red) {
        sector = std::fmod((green - blue) / delta, 6);
    } else if (maximum == green) {
        sector = (blue - red) / delta + 2;
    } else {
        sector = (red - green) / delta + 4;
    }
    double hue = std::fmod(sector * 60, 360);
    if (hue < 0) {
        hue += 360;
    }
    return {hue, saturation, lightness};
}

} // namespace

bool showsAlpha(double alpha) {
    // From 0.9995 up, an alpha rounded to three digits would read as 1, so it is left out as
    // opaque.
    return alpha < 0.9995;
}

int byte(double channel) {
    // The negated test also sends NaN to 0, keeping it away from std::lround, which has no usable
    // result for it.
    if (!(channel > 0)) {
        return 0;
    }
    // Halves round away from zero: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<int>(std::lround(std::min(channel, 1.0) * 255));
}

std::string hexText(double red, double green, double blue, double alpha, bool includesAlpha) {
    if (includesAlpha) {
        return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(red), byte(green), byte(blue), byte(alpha));
    }
    return fmt::format("#{:02X}{:02X}{:02X}", byte(red), byte(green), byte(blue));
}

std::string numberText(double value, int maximumFractionDigits) {
    return decimalText(value, maximumFractionDigits);
}

std::string rgbText(double red, double green, double blue, double alpha) {
    if (showsAlpha(alpha)) {
        return fmt::format("rgba({}, {}, {}, {})", byte(red), byte(green), byte(blue), numberText(alpha, 3));
    }
    return fmt::format("rgb({}, {}, {})", byte(red), byte(green), byte(blue));
}

std::string hslText(double red, double green, double blue, double alpha) {
    const auto [hue, saturation, lightness] = hsl(red, green, blue);
    // Alpha is a percentage here but a fraction in rgbText: 0.5 is written as 50 with "%".
    const auto alphaPart = showsAlpha(alpha) ? fmt::format(" / {}%", numberText(alpha * 100, 2)) : std::string();
    return fmt::format("hsl({}deg {}% {}%{})", numberText(hue, 2), numberText(saturation * 100, 2),
                       numberText(lightness * 100, 2), alphaPart);
}

std::string displayP3Text(double red, double green, double blue) {
    // The CSS Color 4 matrix from XYZ (D65) to linear Display P3.
    static constexpr Matrix toDisplayP3{{
        {2.4934969119, -0.9313836179, -0.4027107845},
        {-0.8294889696, 1.7626640603, 0.0236246858},
        {0.0358458302, -0.0761723893, 0.9568845240},
    }};
    const auto linear = product(toDisplayP3, xyz(red, green, blue));
    std::array<std::string, 3> components;
    for (std::size_t index = 0; index < 3; ++index) {
        // Negative linear values are raised to 0 before encoding. The outer clamp trims slight
        // overshoot from the matrices: white's red comes out at about 1.0001.
        components[index] = numberText(std::clamp(gammaEncoded(std::max(linear[index], 0.0)), 0.0, 1.0), 4);
    }
    return fmt::format("color(display-p3 {} {} {})", components[0], components[1], components[2]);
}

std::string lchText(double red, double green, double blue) {
    const auto [x, y, z] = xyz(red, green, blue);
    // The CIE Lab curve: a cube root, replaced near zero by a straight line. For black it gives 16
    // / 116, which makes the lightness exactly 116 * 16 / 116 - 16 = 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    // The divisors are the XYZ of white, equal to the row sums of the toXYZ matrix, so white gets
    // equal fx, fy and fz and hence almost no chroma. The two have to change together.
    const double fx = f(x / 0.95047);
    const double fy = f(y);
    const double fz = f(z / 1.08883);
    const double lightness = 116 * fy - 16;
    const double a = 500 * (fx - fy);
    const double b = 200 * (fy - fz);
    return fmt::format("lch({}% {} {})", numberText(lightness, 2), numberText(std::sqrt(a * a + b * b), 3),
                       numberText(hueDegrees(a, b), 3));
}

std::string oklchText(double red, double green, double blue) {
    const auto [r, g, b] = linearSRGB(red, green, blue);
    // These weights expect linear sRGB, not XYZ. Each row sums to 1, so white gives 1 for l, m and
    // s, and a lightness of 1.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double labA = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double labB = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    return fmt::format("oklch({}% {} {})", numberText(lightness * 100, 2),
                       numberText(std::sqrt(labA * labA + labB * labB), 4), numberText(hueDegrees(labA, labB), 3));
}

// Components are not clamped, so a colour outside 0...1 keeps its values here, unlike in the byte
// forms; alpha is written even when opaque.
std::string initializerText(std::string_view typeName, double red, double green, double blue, double alpha) {
    return fmt::format("{}(red: {}, green: {}, blue: {}, alpha: {})", typeName, numberText(red, 4),
                       numberText(green, 4), numberText(blue, 4), numberText(alpha, 4));
}

} // namespace kestrovane::ColorTextFormatter
