#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane::CalculatorMathEvaluator {

// Nesting allowed across parentheses, signs and "^" operands; deeper input has
// no answer rather than exhausting the stack.
inline constexpr int maximumDepth = 256;

// The formatted value of an arithmetic query in double precision: "+", "-",
// "*", "/", right-associative "^", postfix "%" (a division by 100), signs and
// parentheses. None when the query has no operator, does not parse completely,
// divides by zero, nests too deep or has no finite value.
[[nodiscard]] std::optional<std::string> evaluate(std::string_view normalizedQuery);

} // namespace kestrovane::CalculatorMathEvaluator
