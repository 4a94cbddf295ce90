#include "FuzzChecks.hpp"

#include "CalculatorFeature/CalculatorMathEvaluator.hpp"
#include "CalculatorFeature/CalculatorQuery.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"

namespace kestrovane::fuzz {

// Any bytes as a query: the readers may decline, never fault, and a colour they
// accept has components that compare equal to themselves (no NaN).
void checkCalculatorInput(Input input) {
    const auto query = text(input);
    if (const auto parsed = CalculatorQuery::make(query)) {
        (void)parsed->identifierSlug();
        (void)CalculatorMathEvaluator::evaluate(parsed->normalizedValue);
    }
    if (const auto color = ColorInterpreterService::interpret(query)) {
        require(*color == *color, "an interpreted colour has no NaN component");
    }
}

} // namespace kestrovane::fuzz
