#pragma once

#include <string>
#include <string_view>

// One colour, given as sRGB components (nominally 0...1), written in the text
// forms a colour answer shows and copies. Components outside 0...1 are clamped
// where a form needs bytes and written unchanged where it shows them.
namespace kestrovane::ColorTextFormatter {

// Whether the texts carry the alpha part: below 0.9995 a colour is not opaque.
[[nodiscard]] bool showsAlpha(double alpha);

// 0...255: limited above to 1, halves away from zero; negative or NaN give 0.
[[nodiscard]] int byte(double channel);

// "#RRGGBB" or "#RRGGBBAA", upper-case digits.
[[nodiscard]] std::string hexText(double red, double green, double blue, double alpha, bool includesAlpha);
// At most the given fraction digits, no grouping, no trailing zeros: "1", "0.5", "62.8".
[[nodiscard]] std::string numberText(double value, int maximumFractionDigits);
// "rgb(255, 0, 0)", or "rgba(255, 0, 0, 0.5)" when not opaque.
[[nodiscard]] std::string rgbText(double red, double green, double blue, double alpha);
// "hsl(0deg 100% 50%)", with " / 50%" before the ")" when not opaque.
[[nodiscard]] std::string hslText(double red, double green, double blue, double alpha);
// "color(display-p3 0.9176 0.2003 0.1386)".
[[nodiscard]] std::string displayP3Text(double red, double green, double blue);
// CIE LCh under D65: "lch(53.24% 104.552 39.999)".
[[nodiscard]] std::string lchText(double red, double green, double blue);
// "oklch(62.8% 0.2577 29.234)".
[[nodiscard]] std::string oklchText(double red, double green, double blue);
// "NSColor(red: 1, green: 0, blue: 0, alpha: 1)" for the type name "NSColor".
[[nodiscard]] std::string initializerText(std::string_view typeName, double red, double green, double blue,
                                          double alpha);

} // namespace kestrovane::ColorTextFormatter
