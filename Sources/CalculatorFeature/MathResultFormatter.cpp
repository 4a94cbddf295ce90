#include "CalculatorFeature/MathResultFormatter.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"

#include <cmath>
#include <cstdint>

namespace kestrovane::MathResultFormatter {
namespace {

constexpr double twoToThe63 = 9223372036854775808.0;
constexpr double snapDistance = 1e-10;
constexpr int fractionDigits = 10;

} // namespace

std::string format(double value) {
    // Range tested on the double: converting an integer outside it is undefined.
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) < snapDistance && nearest >= -twoToThe63 && nearest < twoToThe63) {
        return std::to_string(static_cast<std::int64_t>(nearest));
    }
    return decimalText(value, fractionDigits);
}

} // namespace kestrovane::MathResultFormatter
