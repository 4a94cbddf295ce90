/*
 * Turns launcher text into a query and offers it to the date, arithmetic and colour evaluators in
 * turn, wrapping the first answer in its own result kind. Blank text ends the attempt before any
 * evaluator runs.
 */
#include "CalculatorFeature/CalculatorEngine.hpp"

#include "CalculatorFeature/CalculatorDateEvaluator.hpp"
#include "CalculatorFeature/CalculatorMathEvaluator.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"

namespace kestrovane::CalculatorEngine {

std::optional<CalculatorResult> evaluate(std::string_view text, WallTime now,
                                         const CalculatorPreferences& preferences) {
    auto query = CalculatorQuery::make(text);
    if (!query) {
        return std::nullopt;
    }
    // The query is moved out only inside a branch that returns, so each later evaluator still
    // finds it whole.
    if (auto temporal = CalculatorDateEvaluator::evaluate(query->normalizedValue, now)) {
        return CalculatorResult{CalculatorResult::Temporal{std::move(*query), std::move(*temporal)}};
    }
    if (auto value = CalculatorMathEvaluator::evaluate(query->normalizedValue)) {
        return CalculatorResult{CalculatorResult::Arithmetic{std::move(*query), std::move(*value)}};
    }
    if (preferences.isColorDetectionEnabled) {
        // Colours are read from the raw value, since the normalised one has lost its case and any
        // "?" or "=".
        if (auto interpretation = ColorInterpreterService::interpret(query->rawValue)) {
            return CalculatorResult{CalculatorResult::Color{std::move(*query), std::move(*interpretation)}};
        }
    }
    return std::nullopt;
}

} // namespace kestrovane::CalculatorEngine
