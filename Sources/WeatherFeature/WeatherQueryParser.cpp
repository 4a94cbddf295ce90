/*
 * Recognises weather requests in typed text and gives each a query id. A folded copy of the
 * trimmed text is matched against the keywords, while the place is cut from the unfolded text. The
 * id is built from the place's slug, so "Rome" and "rome" share one id but keep their own display
 * text.
 */
#include "WeatherFeature/WeatherQueryParser.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

namespace kestrovane::WeatherQueryParser {
namespace {

constexpr std::array<std::string_view, 5> keywords = {"weather", "clima", "tiempo", "forecast", "pronostico"};
constexpr std::array<std::string_view, 3> connectors = {"in ", "at ", "en "};
constexpr std::string_view currentLocationName = "Current Location";

// Expects text that went through normalized(), since the keywords are lower-case and unaccented. A
// keyword must be the whole text or be followed by a space, so "weatherman" does not match.
std::optional<std::string_view> matchingKeyword(std::string_view folded) {
    for (const auto keyword : keywords) {
        if (folded == keyword || (folded.starts_with(keyword) && folded.substr(keyword.size()).starts_with(' '))) {
            return keyword;
        }
    }
    return std::nullopt;
}

// Drops `count` characters from the front, then trims.
std::string droppingCharacters(std::string_view text, std::size_t count) {
    // Counting characters instead of bytes matters for accented input: "Pronóstico" matches a
    // ten-byte keyword but takes at least eleven bytes as typed.
    return text::trimmed(text.substr(text::graphemePrefix(text, count).size()));
}

bool keepsInSlug(UChar32 scalar) {
    constexpr auto lettersMarksDigits = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    return (U_GET_GC_MASK(scalar) & lettersMarksDigits) != 0 || scalar == '-' || scalar == '_';
}

} // namespace

std::string normalized(std::string_view text) {
    return text::trimmed(text::lowercased(text::foldedCaseAndDiacritics(text)));
}

std::optional<WeatherQuery> query(std::string_view text) {
    const auto trimmedText = text::trimmed(text);
    if (trimmedText.empty()) {
        return std::nullopt;
    }
    const auto keyword = matchingKeyword(normalized(trimmedText));
    if (!keyword) {
        return std::nullopt;
    }
    // The place keeps the user's case and diacritics: it is cut from the typed text.
    auto place = droppingCharacters(trimmedText, keyword->size());
    // The space that ends each connector keeps a place such as "Indiana" whole.
    for (const auto connector : connectors) {
        if (text::lowercased(place).starts_with(connector)) {
            place = droppingCharacters(place, connector.size());
        }
    }
    if (place.empty()) {
        return WeatherQuery{.id = "weather:" + slug("current"),
                            .displayLocation = std::string(currentLocationName),
                            .requestedLocation = std::nullopt};
    }
    return WeatherQuery{.id = "weather:" + slug(place), .displayLocation = place, .requestedLocation = place};
}

std::string slug(std::string_view place) {
    std::string replaced;
    replaced.reserve(place.size());
    for (std::int32_t offset = 0; offset < static_cast<std::int32_t>(place.size());) {
        const auto start = offset;
        UChar32 scalar = 0;
        // U8_NEXT moves offset past one whole code point and sets scalar negative for ill-formed
        // bytes, which then become "-". "São Paulo, BR" ends as "são-paulo--br": the comma and the
        // space each leave a dash.
        U8_NEXT(place.data(), offset, static_cast<std::int32_t>(place.size()), scalar);
        if (scalar >= 0 && keepsInSlug(scalar)) {
            replaced.append(place.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
        } else {
            replaced += '-';
        }
    }
    const auto first = replaced.find_first_not_of('-');
    // Text with nothing but replaced characters, such as "!!!", ends here, as does an empty place.
    if (first == std::string::npos) {
        return "value";
    }
    const auto last = replaced.find_last_not_of('-');
    return text::lowercased(std::string_view(replaced).substr(first, last - first + 1));
}

} // namespace kestrovane::WeatherQueryParser
