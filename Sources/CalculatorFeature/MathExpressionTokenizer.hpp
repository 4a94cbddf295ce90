#pragma once

#include "CalculatorFeature/MathToken.hpp"

#include <optional>
#include <string_view>

// Reads a normalised calculator query (folded, single spaces) into tokens:
// numbers, with "," as a decimal point; operator symbols, "×" and "÷"; English
// and Spanish operator words and phrases ("times", "divided by", "por ciento");
// number words ("two thousand three hundred forty five", "treinta y dos"). The
// lead-in words of a question ("what is", "cuanto es") are skipped.
namespace kestrovane::MathExpressionTokenizer {

// None when the text has no lexeme, or when one lexeme is neither a number, an
// operator nor part of a number phrase (or a phrase too large for 64 bits).
[[nodiscard]] std::optional<MathTokenization> tokenize(std::string_view text);

} // namespace kestrovane::MathExpressionTokenizer
