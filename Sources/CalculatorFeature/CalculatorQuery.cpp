/*
 * Prepares typed text for the evaluators, keeping a trimmed raw form beside a folded, normalised
 * one, and derives an identifier slug from the raw form.
 */
#include "CalculatorFeature/CalculatorQuery.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace kestrovane {
namespace {

constexpr std::size_t slugLength = 80;
constexpr std::string_view slugPunctuation = "-_#()%,. ";

bool keepsInSlug(UChar32 scalar) {
    // The ASCII test must precede the cast: narrowed to a char, U+2025 would become 0x25 and pass
    // as "%".
    if (scalar < 0x80 && slugPunctuation.find(static_cast<char>(scalar)) != std::string_view::npos) {
        return true;
    }
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

} // namespace

std::optional<CalculatorQuery> CalculatorQuery::make(std::string_view text) {
    auto rawValue = text::trimmed(text);
    if (rawValue.empty()) {
        return std::nullopt;
    }
    auto folded = text::foldedCaseAndDiacritics(rawValue);
    std::erase_if(folded, [](char character) { return character == '?' || character == '='; });
    // Trims again because removing "=" can expose a space: "2+2 =" becomes "2+2 ", then "2+2".
    auto normalizedValue = text::collapsingWhitespace(text::trimmed(folded));
    return CalculatorQuery{std::move(rawValue), std::move(normalizedValue)};
}

std::string CalculatorQuery::identifierSlug() const {
    // Every scalar not kept becomes "-", runs of spaces and of "-" one "-".
    std::string slug;
    const auto* bytes = reinterpret_cast<const uint8_t*>(rawValue.data());
    const auto length = static_cast<int32_t>(rawValue.size());
    for (int32_t offset = 0; offset < length;) {
        const auto start = offset;
        UChar32 scalar = 0;
        // U8_NEXT advances the offset past one scalar and yields a negative value for malformed
        // UTF-8, which then becomes a dash like other dropped scalars. "a - b" gives "a-b".
        U8_NEXT(bytes, offset, length, scalar);
        if (scalar < 0 || scalar == ' ' || scalar == '-' || !keepsInSlug(scalar)) {
            if (!slug.ends_with('-')) {
                slug.push_back('-');
            }
        } else {
            slug.append(rawValue, static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start));
        }
    }
    // Text with nothing to keep leaves just a dash here, and so an empty slug.
    const auto first = slug.find_first_not_of('-');
    if (first == std::string::npos) {
        return {};
    }
    slug = slug.substr(first, slug.find_last_not_of('-') - first + 1);
    // Cuts by grapheme, so a letter is not parted from its combining marks.
    return text::graphemePrefix(slug, slugLength);
}

} // namespace kestrovane
