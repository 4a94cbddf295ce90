#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text, independent of the process locale (Qt sets LC_NUMERIC).
namespace kestrovane {

// The shortest text that reads back as the same double, always with a fraction
// or an exponent: "215.0", "0.0001", "1e-05", "1.5e+16", "-0.0", "inf", "nan".
// Plain notation runs from 0.0001 up to 2^53; beyond, scientific notation.
[[nodiscard]] std::string doubleText(double value);

// The whole text as a number in C syntax ("1.5", "-2e3", "inf"); none for an
// empty text, a leading "+" or white space, or trailing characters.
[[nodiscard]] std::optional<double> parseDouble(std::string_view text);

// The whole text in the C library's strtod grammar under the C locale: a
// leading sign, "+" included, decimal or hexadecimal digits with an exponent,
// "inf", "infinity" and "nan" in any case. None for an empty text, leading white
// space or trailing characters; out-of-range values read as the library gives them.
[[nodiscard]] std::optional<double> parseCDouble(std::string_view text);

// At most `maximumFractionDigits` (up to 20) fraction digits, rounded half to even on the
// exact binary value, without grouping or trailing zeros: "2.5", "0.3333333333",
// "9223372036854775808".
[[nodiscard]] std::string decimalText(double value, int maximumFractionDigits);

// The whole text as a decimal integer; none when it does not fit.
[[nodiscard]] std::optional<std::int64_t> parseInteger(std::string_view text);

} // namespace kestrovane
