#pragma once

#include <string>

namespace kestrovane::MathResultFormatter {

// The answer text of a finite value: a whole number when the value lies within
// 1e-10 of one that fits 64 signed bits ("2", "-9223372036854775808", "0" for
// -0), else at most 10 fraction digits rounded half to even, without grouping
// or trailing zeros ("0.3333333333", "9223372036854775808").
[[nodiscard]] std::string format(double value);

} // namespace kestrovane::MathResultFormatter
