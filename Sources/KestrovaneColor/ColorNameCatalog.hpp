#pragma once

#include "KestrovaneColor/ColorComponents.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The 35 named colours a colour answer is described by.
namespace kestrovane::ColorNameCatalog {

struct Entry {
    std::string_view name;
    std::string_view hex; // "#RRGGBB"
};

// In catalogue order, which decides between equal colours ("Fuchsia" before "Magenta").
[[nodiscard]] std::span<const Entry> entries();

// A catalogue name or "transparent", compared without case, spaces and "-"
// ("Sky-Blue", "SKY BLUE"); none for any other text.
[[nodiscard]] std::optional<ColorComponents> color(std::string_view name);

// The name whose colour has the same red, green and blue bytes; alpha is ignored.
[[nodiscard]] std::optional<std::string> exactName(const ColorComponents& color);

// The name of the closest entry by squared distance of the sRGB components; the
// earlier entry wins a tie, alpha is ignored.
[[nodiscard]] std::string nearestName(const ColorComponents& color);

} // namespace kestrovane::ColorNameCatalog
