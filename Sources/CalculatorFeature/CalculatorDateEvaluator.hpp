#pragma once

#include "CalculatorFeature/CalculatorResult.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <optional>
#include <string_view>

// English and Spanish date questions: "today"/"hoy", "tomorrow"/"manana",
// "yesterday"/"ayer", "date"/"fecha", the time ("now", "time", "hora", "ahora")
// and weekdays, optionally after "next"/"proximo"/"proxima". The whole
// normalised query must be one of them. Days are those of the system's time
// zone at the moment of the call; texts are English ("12 Dec").
namespace kestrovane::CalculatorDateEvaluator {

[[nodiscard]] std::optional<CalculatorTemporalResult> evaluate(std::string_view normalizedQuery, WallTime now);

} // namespace kestrovane::CalculatorDateEvaluator
