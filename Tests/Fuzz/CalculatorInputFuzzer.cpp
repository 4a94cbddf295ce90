#include "CalculatorFeature/CalculatorMathEvaluator.hpp"
#include "CalculatorFeature/CalculatorQuery.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any bytes as a query: the readers may decline, never fault, and a colour they
// accept has components that compare equal to themselves (no NaN).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto query = kestrovane::CalculatorQuery::make(text)) {
        (void)query->identifierSlug();
        (void)kestrovane::CalculatorMathEvaluator::evaluate(query->normalizedValue);
    }
    if (const auto color = kestrovane::ColorInterpreterService::interpret(text); color && !(*color == *color)) {
        std::abort();
    }
    return 0;
}
