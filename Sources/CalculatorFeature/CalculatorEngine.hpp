#pragma once

#include "CalculatorFeature/CalculatorPreferences.hpp"
#include "CalculatorFeature/CalculatorResult.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <optional>
#include <string_view>

namespace kestrovane::CalculatorEngine {

// The one inline answer of a launcher query, first found wins: a date or the
// time relative to `now`, then a calculation, then, only with colour detection
// on, a colour read from the unfolded text. No other preference plays a part.
[[nodiscard]] std::optional<CalculatorResult> evaluate(std::string_view text, WallTime now,
                                                       const CalculatorPreferences& preferences);

} // namespace kestrovane::CalculatorEngine
