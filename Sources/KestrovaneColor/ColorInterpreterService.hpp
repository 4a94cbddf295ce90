#pragma once

#include "KestrovaneColor/ColorInterpretation.hpp"

#include <optional>
#include <string_view>

namespace kestrovane::ColorInterpreterService {

// The colour a text names, optionally after "color " or "colour ", described by
// its catalogue name and written in every notation; none when the text is not a
// colour. Safe on any thread.
[[nodiscard]] std::optional<ColorInterpretation> interpret(std::string_view text);

} // namespace kestrovane::ColorInterpreterService
