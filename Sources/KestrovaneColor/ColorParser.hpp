#pragma once

#include "KestrovaneColor/ColorComponents.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {

// The notation a colour was written in.
enum class ColorSourceFormat {
    hex,
    rgb,
    hsl,
    hsv,
    name,
};

struct ParsedColor {
    ColorComponents components;
    ColorSourceFormat format = ColorSourceFormat::hex;

    bool operator==(const ParsedColor&) const = default;
};

// Reads one colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"; "rgb(…)"/"rgba(…)"
// with bytes or percentages; "hsl(…)"/"hsla(…)"; "color(hsv …)"; a catalogue
// name or "transparent". Commas, slashes and spaces separate the values alike.
// "hsl" and "hsv" saturation, lightness and value are not clamped, so their
// components may fall outside 0...1.
namespace ColorParser {

// The notations are tried in the order above; the first that reads the text decides.
[[nodiscard]] std::optional<ParsedColor> parse(std::string_view text);

// "#" and 3, 4, 6 or 8 hexadecimal digits; short forms double every digit.
[[nodiscard]] std::optional<ColorComponents> hex(std::string_view text);

} // namespace ColorParser

} // namespace kestrovane
