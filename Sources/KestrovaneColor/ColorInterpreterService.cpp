/*
 * Turns free text into a full colour description. The text is trimmed, loses an optional leading
 * word, and goes to the parser; the resulting components then feed the name catalogue and every
 * formatter. A text the parser rejects ends the work before anything is formatted.
 */
#include "KestrovaneColor/ColorInterpreterService.hpp"

#include "KestrovaneColor/ColorNameCatalog.hpp"
#include "KestrovaneColor/ColorParser.hpp"
#include "KestrovaneColor/ColorTextFormatter.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::ColorInterpreterService {
namespace {

// The prefix has to be in lower case already, since only the text is folded, and only its letters
// A to Z.
bool hasPrefixIgnoringCase(std::string_view text, std::string_view lowerCasePrefix) {
    if (text.size() < lowerCasePrefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < lowerCasePrefix.size(); ++index) {
        const char character = text[index];
        const char lower = character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        if (lower != lowerCasePrefix[index]) {
            return false;
        }
    }
    return true;
}

// One "color " or "colour " in front is dropped; "color(hsv …)" keeps its text.
std::string withoutPrefix(const std::string& text) {
    // The prefixes differ at their fifth character, so at most one can match and their order is
    // free. Returning at once drops a single prefix: "color color red" still begins with "color ".
    for (const std::string_view prefix : {"color ", "colour "}) {
        if (hasPrefixIgnoringCase(text, prefix)) {
            return text::trimmed(std::string_view(text).substr(prefix.size()));
        }
    }
    return text;
}

const char* formatName(ColorSourceFormat format) {
    switch (format) {
    case ColorSourceFormat::hex:
        return "HEX";
    case ColorSourceFormat::rgb:
        return "RGB";
    case ColorSourceFormat::hsl:
        return "HSL";
    case ColorSourceFormat::hsv:
        return "HSV";
    case ColorSourceFormat::name:
        return "Name";
    }
    // Reached only by a value outside the enumerators; each of them returns above.
    return "HEX";
}

} // namespace

std::optional<ColorInterpretation> interpret(std::string_view text) {
    const auto source = text::trimmed(text);
    if (source.empty()) {
        return std::nullopt;
    }
    // Only the parser sees the shortened text; the result keeps the prefix in its source text.
    const auto parsed = ColorParser::parse(withoutPrefix(source));
    if (!parsed) {
        return std::nullopt;
    }
    const auto& color = parsed->components;
    const auto [red, green, blue, alpha] = color;
    // Having no exact name is what marks the shown name as approximate. Alpha plays no part, so
    // "transparent", which is (0, 0, 0, 0), is named "Black" and counted as exact. The nearest
    // name is computed in either case, because value_or takes a finished argument.
    const auto exactName = ColorNameCatalog::exactName(color);
    return ColorInterpretation{
        .sourceText = source,
        .sourceFormatName = formatName(parsed->format),
        .canonicalHex = ColorTextFormatter::hexText(red, green, blue, alpha, ColorTextFormatter::showsAlpha(alpha)),
        .displayName = exactName.value_or(ColorNameCatalog::nearestName(color)),
        .displayNameIsApproximate = !exactName,
        .rgbText = ColorTextFormatter::rgbText(red, green, blue, alpha),
        .hslText = ColorTextFormatter::hslText(red, green, blue, alpha),
        .displayP3Text = ColorTextFormatter::displayP3Text(red, green, blue),
        .lchText = ColorTextFormatter::lchText(red, green, blue),
        .oklchText = ColorTextFormatter::oklchText(red, green, blue),
        .nsColorText = ColorTextFormatter::initializerText("NSColor", red, green, blue, alpha),
        .uiColorText = ColorTextFormatter::initializerText("UIColor", red, green, blue, alpha),
        .red = red,
        .green = green,
        .blue = blue,
        .alpha = alpha,
    };
}

} // namespace kestrovane::ColorInterpreterService
