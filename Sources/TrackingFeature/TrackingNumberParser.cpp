/*
 * Finds a parcel number in free text and turns it into a query with an id, a normalized number and
 * a display form. Text is tried as a carrier link, then searched for an embedded number, then read
 * as a whole; a candidate counts once it is normalized and passes the validity check. Launcher
 * text enters through request, which tries the command phrases before an international number,
 * while requestForTrackingNumber takes any valid form. The patterns behind both are compiled once
 * and kept as function-local statics.
 */
#include "TrackingFeature/TrackingNumberParser.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TrackingFeature/CorreoArgentinoSite.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kestrovane::TrackingNumberParser {
namespace {

constexpr std::string_view internationalPattern = R"(^[A-Z]{2}\d{9}[A-Z]{2}$)";
// Allows blanks and hyphens around the nine digits but not between them, so "RD 123456789-AR" is
// captured whole.
constexpr std::string_view embeddedNumberPattern = R"(([A-Z]{0,4}[\s-]*\d{9}[\s-]*(?:[A-Z]{2})?))";
constexpr std::array<std::string_view, 2> commandPatterns = {
    R"((?i)^\s*(?:track|tracking|rastrear|rastreo|seguimiento|seguir|correo(?:\s+argentino)?|paquete|pedido)\s+(.+?)\s*$)",
    R"((?i)^\s*d[oó]nde\s+est[aá]\s+(.+?)\s*$)",
};
constexpr std::string_view requestIDPrefix = "tracking:";
constexpr std::size_t trackingDigitCount = 9;

// True for empty text. U8_NEXT yields a negative scalar for ill-formed UTF-8, which fails the test
// here instead of reaching the callback.
template <typename Test> bool everyScalar(std::string_view text, Test&& test) {
    int32_t index = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (index < length) {
        UChar32 scalar = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, length, scalar);
        if (scalar < 0 || !test(scalar)) {
            return false;
        }
    }
    return true;
}

// Needs at least one byte, because U8_NEXT reads before it compares the index with the length.
// Ill-formed input gives a negative scalar, which callers must check.
UChar32 firstScalar(std::string_view character) {
    UChar32 scalar = 0;
    int32_t index = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(character.data()), index, static_cast<int32_t>(character.size()), scalar);
    return scalar;
}

// Marks count too, so a letter followed by a combining accent is not dropped by normalization.
bool isAlphanumericScalar(UChar32 scalar) {
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// Judges a grapheme by its first scalar and accepts every Unicode numeric type, not just 0 to 9. A
// character such as 五 is both a number and a letter by these two tests.
bool isNumberCharacter(std::string_view character) {
    const auto scalar = firstScalar(character);
    return scalar >= 0 && u_getIntPropertyValue(scalar, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLetterCharacter(std::string_view character) {
    const auto scalar = firstScalar(character);
    return scalar >= 0 && (U_GET_GC_MASK(scalar) & U_GC_L_MASK) != 0;
}

bool matchesInternationalPattern(std::string_view text) {
    static const RegularExpression international(internationalPattern);
    const auto match = international.firstMatch(text);
    return !match.failed() && match.value().has_value();
}

// The first group of every match; none when the search runs out of time.
std::vector<std::string> firstGroups(const RegularExpression& expression, std::string_view text) {
    std::vector<std::string> found;
    const auto matches = expression.allMatches(text);
    if (matches.failed()) {
        return found;
    }
    for (const auto& match : matches.value()) {
        // regexCaptures passes in arbitrary patterns, so a match may have no first group, or one
        // that took no part in it.
        if (match.groups.size() > 1 && match.groups[1]) {
            found.push_back(*match.groups[1]);
        }
    }
    return found;
}

// Carrier link, then embedded number, then the whole text: the first valid number.
std::optional<std::string> numberIn(std::string_view text) {
    if (auto fromLink = trackingNumberFromCarrierURL(text)) {
        return fromLink;
    }
    // Compiled once: every query is read for a number.
    static const RegularExpression embeddedNumber(embeddedNumberPattern, {.caseInsensitive = true});
    // A capture can still be refused: "123456789 AR" normalizes to 123456789AR, which has nine
    // digits but no leading letter, so the next capture is tried.
    for (const auto& capture : firstGroups(embeddedNumber, text::uppercased(text))) {
        if (auto number = normalizedTrackingNumber(capture); isValidTrackingNumber(number)) {
            return number;
        }
    }
    // Catches separators the pattern does not allow: "RD 123.456.789 AR" has no run of nine
    // digits, yet normalizes to RD123456789AR.
    if (auto whole = normalizedTrackingNumber(text); isValidTrackingNumber(whole)) {
        return whole;
    }
    return std::nullopt;
}

// Everything is derived from the normalized number, so different spellings of one number share an
// id. "rd 123456789 ar" gives the id "tracking:rd123456789ar" and the display form
// "RD-123456789-AR".
TrackingQuery query(std::string_view number) {
    const auto normalized = normalizedTrackingNumber(number);
    return {
        .id = std::string(requestIDPrefix) + requestKey(normalized),
        .trackingNumber = normalized,
        .displayTrackingNumber = displayTrackingNumber(normalized),
    };
}

} // namespace

std::string normalizedTrackingNumber(std::string_view text) {
    const auto uppercased = text::uppercased(text::trimmed(text));
    std::string normalized;
    for (const auto character : text::graphemes(uppercased)) {
        // A grapheme is kept or dropped whole; one scalar outside letters, marks and numbers drops
        // all of it.
        if (everyScalar(character, isAlphanumericScalar)) {
            normalized += character;
        }
    }
    return normalized;
}

std::string digits(std::string_view text) {
    std::string result;
    for (const auto character : text::graphemes(text)) {
        if (isNumberCharacter(character)) {
            result += character;
        }
    }
    return result;
}

// The fallback also applies to empty text and to text that starts with a digit.
std::string letterPrefix(std::string_view text) {
    std::string prefix;
    for (const auto character : text::graphemes(text)) {
        if (!isLetterCharacter(character)) {
            break;
        }
        prefix += character;
    }
    return prefix.empty() ? "RD" : prefix;
}

// Expects normalized text: lower-case letters miss the international pattern, and separators spoil
// the counts at the ends. Empty text fails on the digit count, so the all-numbers test below never
// passes on an empty list.
bool isValidTrackingNumber(std::string_view normalized) {
    if (text::graphemeCount(digits(normalized)) != trackingDigitCount) {
        return false;
    }
    const auto characters = text::graphemes(normalized);
    if (std::all_of(characters.begin(), characters.end(), isNumberCharacter)) {
        return true;
    }
    if (matchesInternationalPattern(normalized)) {
        return true;
    }
    // Counts the letters at both ends. ABCD123456789 has 4 and 0 and passes; AB123456789C has 2
    // and 1 and is refused.
    const auto leading = std::find_if_not(characters.begin(), characters.end(), isLetterCharacter) - characters.begin();
    const auto trailing =
        std::find_if_not(characters.rbegin(), characters.rend(), isLetterCharacter) - characters.rbegin();
    return leading >= 1 && leading <= 4 && (trailing == 0 || trailing == 2);
}

bool isInternationalTrackingNumber(std::string_view normalized) {
    return matchesInternationalPattern(normalized);
}

// Compiles the pattern on every call. A malformed pattern gives an empty list instead of an
// exception, the same answer as no match.
std::vector<std::string> regexCaptures(std::string_view pattern, std::string_view text) {
    try {
        return firstGroups(RegularExpression(pattern, {.caseInsensitive = true}), text);
    } catch (const RegexSyntaxError&) {
        return {};
    }
}

std::optional<std::string> trackingNumberFromCarrierURL(std::string_view text) {
    for (const auto& word : text::splitAtWhitespace(text)) {
        // A link pasted without a scheme gets one, so that it can be parsed and its host compared.
        const auto linkText = word.find("://") == std::string::npos ? "https://" + word : word;
        const auto link = WebURL::parsed(linkText);
        if (!link || text::lowercased(link->host).find(correoArgentino::linkDomain) == std::string::npos) {
            continue;
        }
        // The parameter name is matched in any letter case, and the first match decides: if it has
        // no value or an invalid number, the search moves on to the next word.
        const auto item = std::find_if(link->queryItems.begin(), link->queryItems.end(),
                                       [](const auto& entry) { return text::lowercased(entry.first) == "id"; });
        if (item == link->queryItems.end() || !item->second) {
            continue;
        }
        if (auto number = normalizedTrackingNumber(*item->second); isValidTrackingNumber(number)) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<std::string> candidateTrackingNumber(std::string_view text) {
    return numberIn(text);
}

std::optional<std::string> commandTrackingNumber(std::string_view text) {
    // Compiled once: every query is read for a command.
    static const auto commands = [] {
        std::vector<RegularExpression> compiled;
        for (const auto pattern : commandPatterns) {
            compiled.emplace_back(pattern);
        }
        return compiled;
    }();
    for (const auto& command : commands) {
        const auto match = command.firstMatch(text);
        // A search that failed, like one that found nothing, passes the text on to the next phrase
        // pattern.
        if (match.failed() || !match.value() || match.value()->groups.size() < 2 || !match.value()->groups[1]) {
            continue;
        }
        // The number is sought in the text after the phrase, not in the whole input: in "rastrear
        // 123456789" the embedded pattern would take REAR as a letter prefix and give
        // REAR123456789.
        if (auto number = numberIn(*match.value()->groups[1])) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<TrackingQuery> request(std::string_view text) {
    const auto trimmedText = text::trimmed(text);
    if (trimmedText.empty()) {
        return std::nullopt;
    }
    if (auto number = commandTrackingNumber(trimmedText)) {
        return query(*number);
    }
    // The first valid number decides. In "123456789 y RD123456789AR" that is the national one, so
    // the result is none although an international number follows.
    if (auto number = candidateTrackingNumber(trimmedText); number && matchesInternationalPattern(*number)) {
        return query(*number);
    }
    return std::nullopt;
}

std::optional<TrackingQuery> requestForTrackingNumber(std::string_view text) {
    if (auto number = candidateTrackingNumber(text)) {
        return query(*number);
    }
    return std::nullopt;
}

// Turns each run of other characters, ill-formed bytes included, into one hyphen, cuts hyphens at
// the ends and lower-cases the rest: "RD 123/ 456" becomes "rd-123-456".
std::string requestKey(std::string_view text) {
    std::string key;
    int32_t index = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (index < length) {
        const auto start = index;
        UChar32 scalar = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, length, scalar);
        const bool kept = scalar == '_' || (scalar >= 0 && isAlphanumericScalar(scalar));
        if (kept) {
            key.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(index - start)));
        } else if (key.empty() || key.back() != '-') {
            key += '-';
        }
    }
    // Nothing but hyphens, or no text at all, gives a fixed word so that the key is never empty.
    const auto first = key.find_first_not_of('-');
    if (first == std::string::npos) {
        return "value";
    }
    key = key.substr(first, key.find_last_not_of('-') - first + 1);
    return text::lowercased(key);
}

std::string displayTrackingNumber(std::string_view text) {
    const auto normalized = normalizedTrackingNumber(text);
    const auto numberDigits = digits(normalized);
    // Only numbers ending in AR are split up; others come back normalized. For 123456789AR the
    // prefix falls back to RD, giving "RD-123456789-AR".
    if (normalized.ends_with("AR") && text::graphemeCount(numberDigits) == trackingDigitCount) {
        return letterPrefix(normalized) + "-" + numberDigits + "-AR";
    }
    return normalized;
}

std::string trackingPageURL(std::string_view trackingNumber) {
    // Normalization keeps letters beyond ASCII, so the number is encoded before it goes into the
    // query string.
    const auto encoded = percentEncoded(normalizedTrackingNumber(trackingNumber));
    const std::string host(correoArgentino::webHost);
    // Without a number to look up, the address is that of the form page.
    if (encoded.empty()) {
        return "https://" + host + "/formularios/ondnc";
    }
    return "http://" + host + "/empresas/tyt/service.php?cliente=53819042&id=" + encoded;
}

} // namespace kestrovane::TrackingNumberParser
