/*
 * Converts numbers to text and back without following the user's locale. Doubles are written
 * either with the shortest digits that read back to the same value or with a bounded number of
 * decimals. Parsing accepts a text only as a whole and answers none otherwise.
 */
#include "KestrovaneShared/Text/NumberText.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace kestrovane {
namespace {

// Up to this magnitude every whole number is an exact double, so plain digits claim no false
// precision.
constexpr double largestPlainMagnitude = 9007199254740992.0; // 2^53
constexpr int smallestPlainExponent = -4;                    // 0.0001

// The number that is the whole of `text` (no leading "+" or spaces, nothing after it).
template <typename Number> std::optional<Number> parseWhole(std::string_view text) {
    Number value = 0;
    const auto* end = text.data() + text.size();
    // from_chars also reports a number outside the type's range, which yields none here.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string doubleText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0.0" : "0.0";
    }
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the shortest digits that round-trip; at most 24
    // characters, so the buffer suffices.
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));

    const auto exponentMark = scientific.find('e');
    int exponent = 0;
    // Skips a "+", which from_chars does not accept, but keeps a "-".
    std::from_chars(scientific.data() + exponentMark + (scientific[exponentMark + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    if (exponent < smallestPlainExponent || std::fabs(value) > largestPlainMagnitude) {
        return std::string(scientific);
    }

    // Plain notation from the significant digits and the decimal exponent.
    const bool negative = value < 0;
    std::string digits;
    for (const char character : scientific.substr(negative ? 1 : 0, exponentMark - (negative ? 1 : 0))) {
        if (character != '.') {
            digits.push_back(character);
        }
    }
    std::string text = negative ? "-" : "";
    // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow "0.".
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Whole numbers are filled up with zeros and keep a ".0": 100 has the digit "1" and three
    // integer places, giving "100.0". 1234.5 has more digits than its four integer places, so the
    // point goes between them.
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
        text += ".0";
    } else {
        text += digits.substr(0, integerDigits);
        text += '.';
        text += digits.substr(integerDigits);
    }
    return text;
}

std::optional<double> parseDouble(std::string_view text) {
    return parseWhole<double>(text);
}

std::optional<double> parseCDouble(std::string_view text) {
    // One C locale for the process: strtod alone would follow LC_NUMERIC, which Qt sets.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtod would skip leading white space silently, so it is refused beforehand.
    const auto startsWithSpace = [](char character) {
        return character == ' ' || (character >= '\t' && character <= '\r');
    };
    if (text.empty() || startsWithSpace(text.front())) {
        return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string terminated(text);
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale);
    // Trailing characters refuse the text. Overflow does not: "1e999" gives infinity here, but
    // none from parseDouble.
    if (end != terminated.c_str() + terminated.size()) {
        return std::nullopt;
    }
    return value;
}

std::string decimalText(double value, int maximumFractionDigits) {
    // Enough for the 309 integer digits of the largest double, a sign and the fraction.
    std::array<char, 352> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                       std::clamp(maximumFractionDigits, 0, 20));
    std::string text(buffer.data(), written.ptr);
    // Zeros are trimmed only behind a point, or 100 would become "1". With two decimals, 2.50
    // becomes "2.5", and 3.00 loses its point as well.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// "12.0" gives none, because parsing stops at the point.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    return parseWhole<std::int64_t>(text);
}

} // namespace kestrovane
