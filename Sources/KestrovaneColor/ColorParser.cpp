/*
 * Reads a colour from text by trying one notation after another, each returning nothing when the
 * text is not its own. The bracket notations share a path: a prefix test, a split of the bracket's
 * content into parts, then conversion of each part to a number. Red, green, blue and alpha values
 * are clamped on the way, while saturation, lightness and value are only checked to be finite. The
 * hex reader is public because the name catalogue uses it for its own entries, and the catalogue
 * in turn is the last notation tried here.
 */
#include "KestrovaneColor/ColorParser.hpp"

#include "KestrovaneColor/ColorHSB.hpp"
#include "KestrovaneColor/ColorNameCatalog.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kestrovane::ColorParser {
namespace {

double clamped(double value) {
    // std::clamp would hand a NaN back unchanged, so it is turned into 0 first; infinities end up
    // at 0 or 1.
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

bool startsWith(std::string_view text, const RegularExpression& prefix) {
    // A search that fails counts as no match, so the text moves on to the next notation.
    const auto match = prefix.firstMatch(text);
    return !match.failed() && match.value().has_value();
}

// The values between the first "(" and the closing ")", split at white space,
// commas and slashes. The ")" must end the text: "rgb(1, 2, 3) is dark" is a
// sentence that begins with a colour, not a colour.
std::optional<std::vector<std::string>> functionalParts(std::string_view text) {
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
        !text::trimmed(text.substr(close + 1)).empty()) {
        return std::nullopt;
    }
    std::string inner(text.substr(open + 1, close - open - 1));
    // With all separators turned into spaces, "1, 2, 3 / 50%" and "1 2 3 50%" split into the same
    // four parts.
    std::replace_if(
        inner.begin(), inner.end(), [](char character) { return character == '/' || character == ','; }, ' ');
    return text::splitAtWhitespace(inner);
}

// The number before a trailing "%", divided by 100.
std::optional<double> percentage(std::string_view part) {
    if (!part.ends_with('%')) {
        return std::nullopt;
    }
    // The result is not limited to 0...1: "150%" gives 1.5, and callers clamp where they need to.
    const auto number = parseCDouble(part.substr(0, part.size() - 1));
    return number ? std::optional(*number / 100) : std::nullopt;
}

double alpha(const std::vector<std::string>& parts, std::size_t index) {
    // A missing or unreadable alpha means opaque and does not reject the colour. A plain number is
    // a fraction here, not a byte: "0.5" and "50%" are both 0.5, and "2" is clamped to 1.
    if (parts.size() <= index) {
        return 1;
    }
    if (const auto fraction = percentage(parts[index])) {
        return clamped(*fraction);
    }
    const auto number = parseCDouble(parts[index]);
    return number ? clamped(*number) : 1;
}

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

std::optional<ColorComponents> rgb(std::string_view text) {
    static const RegularExpression prefix(R"(^rgba?\()", {.caseInsensitive = true, .timeLimitSteps = 0});
    if (!startsWith(text, prefix)) {
        return std::nullopt;
    }
    const auto parts = functionalParts(text);
    if (!parts || parts->size() < 3) {
        return std::nullopt;
    }
    std::array<double, 3> channels{};
    // Each channel picks its own unit, so "rgb(50%, 51, 300)" gives 0.5, 0.2 and 1. Unlike alpha,
    // an unreadable channel rejects the whole text.
    for (std::size_t index = 0; index < 3; ++index) {
        auto value = percentage((*parts)[index]);
        if (!value) {
            const auto number = parseCDouble((*parts)[index]);
            if (!number) {
                return std::nullopt;
            }
            value = *number / 255;
        }
        channels[index] = clamped(*value);
    }
    return ColorComponents{channels[0], channels[1], channels[2], alpha(*parts, 3)};
}

// Hue in degrees, wrapped into 0...360.
ColorComponents fromHsl(double hueDegrees, double saturation, double lightness, double alpha) {
    // A grey has no hue, so the angle is not needed.
    if (saturation == 0) {
        return {lightness, lightness, lightness, alpha};
    }
    // For lightness up to 1, q is the highest channel and p the lowest, with lightness halfway
    // between. Hue 210, saturation 0.5, lightness 0.4: q is 0.6, p is 0.2, and t below is 0.5833,
    // so red falls in the last case (0.2), green on the falling slope (0.4) and blue on the
    // plateau (0.6).
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    const auto channel = [p, q](double x) {
        // The callers pass t shifted by at most a third of a turn, so a single step brings x back
        // into 0...1.
        if (x < 0) {
            x += 1;
        } else if (x > 1) {
            x -= 1;
        }
        if (x < 1.0 / 6) {
            return p + (q - p) * 6 * x;
        }
        if (x < 0.5) {
            return q;
        }
        if (x < 2.0 / 3) {
            return p + (q - p) * (2.0 / 3 - x) * 6;
        }
        return p;
    };
    const double t = wrappedHueDegrees(hueDegrees) / 360;
    return {channel(t + 1.0 / 3), channel(t), channel(t - 1.0 / 3), alpha};
}

std::optional<ColorComponents> hsl(std::string_view text) {
    static const RegularExpression prefix(R"(^hsla?\()", {.caseInsensitive = true, .timeLimitSteps = 0});
    if (!startsWith(text, prefix)) {
        return std::nullopt;
    }
    const auto parts = functionalParts(text);
    if (!parts || parts->size() < 3) {
        return std::nullopt;
    }
    auto hueText = (*parts)[0];
    // The search resumes at the same index because erasing moves the rest of the text up; "210deg"
    // becomes "210".
    for (auto found = hueText.find("deg"); found != std::string::npos; found = hueText.find("deg", found)) {
        hueText.erase(found, 3);
    }
    const auto hue = parseCDouble(hueText);
    // Saturation and lightness must carry a "%"; a bare number rejects the text.
    const auto saturation = percentage((*parts)[1]);
    const auto lightness = percentage((*parts)[2]);
    // An infinite or NaN value would make every component NaN.
    if (!hue || !saturation || !lightness || !allFinite({*hue, *saturation, *lightness})) {
        return std::nullopt;
    }
    return fromHsl(*hue, *saturation, *lightness, alpha(*parts, 3));
}

// "50%", "50" and "0.5" all mean one half.
std::optional<double> hsvFraction(std::string_view part) {
    if (const auto fraction = percentage(part)) {
        return fraction;
    }
    const auto number = parseCDouble(part);
    if (!number) {
        return std::nullopt;
    }
    // Exactly 1 is taken as the whole, not as one percent, while 1.5 is read as 1.5 percent.
    return *number > 1 ? *number / 100 : *number;
}

std::optional<ColorComponents> hsv(std::string_view text) {
    static const RegularExpression prefix(R"(^color\(\s*hsv\b)", {.caseInsensitive = true, .timeLimitSteps = 0});
    if (!startsWith(text, prefix)) {
        return std::nullopt;
    }
    auto parts = functionalParts(text);
    if (!parts) {
        return std::nullopt;
    }
    // The split leaves the notation's name as the first part. Removing it puts hue at index 0 and
    // alpha at index 3, as in the other notations.
    if (!parts->empty() && text::lowercased(parts->front()) == "hsv") {
        parts->erase(parts->begin());
    }
    if (parts->size() < 3) {
        return std::nullopt;
    }
    const auto hue = parseCDouble((*parts)[0]);
    const auto saturation = hsvFraction((*parts)[1]);
    const auto value = hsvFraction((*parts)[2]);
    if (!hue || !saturation || !value || !allFinite({*hue, *saturation, *value})) {
        return std::nullopt;
    }
    return colorFromHSB({.hueDegrees = *hue, .saturation = *saturation, .brightness = *value}, alpha(*parts, 3));
}

} // namespace

std::optional<ColorComponents> hex(std::string_view text) {
    const auto trimmedText = text::trimmed(text);
    std::string_view digits(trimmedText);
    if (!digits.starts_with('#')) {
        return std::nullopt;
    }
    digits.remove_prefix(1);
    const auto size = digits.size();
    // Checking length and digits first means std::stoi below gets two hexadecimal digits each time
    // and cannot throw.
    if ((size != 3 && size != 4 && size != 6 && size != 8) ||
        !std::all_of(digits.begin(), digits.end(), [](char digit) {
            return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f') || (digit >= 'A' && digit <= 'F');
        })) {
        return std::nullopt;
    }
    std::string expanded;
    for (const char digit : digits) {
        // "#F80" becomes "FF8800"; its second byte, 0x88, is 136 / 255, about 0.533. Four digits
        // expand to eight, so the last one becomes alpha.
        expanded.append(size <= 4 ? 2 : 1, digit);
    }
    const auto byteAt = [&expanded](std::size_t index) {
        return std::stoi(expanded.substr(index * 2, 2), nullptr, 16) / 255.0;
    };
    return ColorComponents{byteAt(0), byteAt(1), byteAt(2), expanded.size() == 8 ? byteAt(3) : 1.0};
}

std::optional<ParsedColor> parse(std::string_view text) {
    // The hex reader and the catalogue trim the text themselves, but the bracket notations are
    // anchored at its start, so a caller has to remove leading white space first.
    if (const auto color = hex(text)) {
        return ParsedColor{*color, ColorSourceFormat::hex};
    }
    if (const auto color = rgb(text)) {
        return ParsedColor{*color, ColorSourceFormat::rgb};
    }
    if (const auto color = hsl(text)) {
        return ParsedColor{*color, ColorSourceFormat::hsl};
    }
    if (const auto color = hsv(text)) {
        return ParsedColor{*color, ColorSourceFormat::hsv};
    }
    if (const auto color = ColorNameCatalog::color(text)) {
        return ParsedColor{*color, ColorSourceFormat::name};
    }
    return std::nullopt;
}

} // namespace kestrovane::ColorParser
