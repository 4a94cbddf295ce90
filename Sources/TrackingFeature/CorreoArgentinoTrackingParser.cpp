/*
 * Turns a carrier result page into tracking events by pattern matching, without building an HTML
 * tree. The parse function first looks for the phrase that means no results, then reads the page
 * row by row, and groups all cells of the page by count when no row gives an event. Cell text
 * passes through cleanText, and event dates through eventDate, which rewrites a readable date as
 * text; orderEvents later parses that text again to sort. Pattern searches all run through
 * matches, so its exception can leave any function that searches, decodeEntities and cells
 * included.
 */
#include "TrackingFeature/CorreoArgentinoTrackingParser.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TrackingFeature/TrackingLookupError.hpp"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

namespace kestrovane::CorreoArgentinoTrackingParser {
namespace {

// Compared with lowercased, whitespace-collapsed page text, so it must stay lowercase with single
// spaces.
constexpr std::string_view notFoundPhrase = "no se encontraron resultados";
constexpr std::string_view zoneID = "America/Argentina/Buenos_Aires";
// Written with "-" and ":" because preparedDateText has already replaced "/" and "." by the time
// these are tried.
constexpr std::array<std::string_view, 5> readingPatterns = {
    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy HH:mm", "dd-MM-yyyy",
};

// Tags may be in either case, and a cell or row body may run over several lines, which "." would
// not cross by default.
constexpr RegexOptions htmlOptions{.caseInsensitive = true, .dotMatchesLineSeparators = true};

// Every match; a search that runs out of time fails the whole page.
std::vector<RegexMatch> matches(std::string_view pattern, RegexOptions options, std::string_view text) {
    const RegularExpression expression(pattern, options);
    auto found = expression.allMatches(text);
    if (found.failed()) {
        throw TrackingLookupError(TrackingLookupError::Kind::invalidResponse);
    }
    return found.value();
}

std::vector<std::string> captures(std::string_view pattern, RegexOptions options, std::string_view text) {
    std::vector<std::string> texts;
    for (const auto& match : matches(pattern, options, text)) {
        if (match.groups.size() > 1 && match.groups[1]) {
            texts.push_back(*match.groups[1]);
        }
    }
    return texts;
}

// Puts a space in place of each tag so that words on both sides stay apart: "Salta<br>Capital"
// gives "Salta Capital".
std::string withoutTags(std::string_view html) {
    std::string text;
    std::size_t copied = 0;
    for (const auto& match : matches("<[^>]+>", htmlOptions, html)) {
        text.append(html.substr(copied, match.begin - copied));
        text += ' ';
        copied = match.end;
    }
    text.append(html.substr(copied));
    return text;
}

// The order matters: tags go before entities are decoded, so an encoded "&lt;b&gt;" survives as
// the text "<b>", and whitespace is collapsed last, so spaces from "&nbsp;" are collapsed too.
std::string cleanText(std::string_view html) {
    return text::trimmed(text::collapsingWhitespace(decodeEntities(withoutTags(html))));
}

// Brings separators to one form, so "05/03/2024  14.30" becomes "05-03-2024 14:30".
std::string preparedDateText(std::string_view text) {
    auto prepared = text::trimmed(text::collapsingWhitespace(text));
    std::replace(prepared.begin(), prepared.end(), '/', '-');
    std::replace(prepared.begin(), prepared.end(), '.', ':');
    return prepared;
}

std::unique_ptr<icu::TimeZone> buenosAires() {
    const auto id = icu::UnicodeString::fromUTF8(icu::StringPiece(zoneID.data(), static_cast<int32_t>(zoneID.size())));
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    // ICU answers an unknown zone name with its "unknown" zone rather than null; the process
    // default zone is used in that case.
    if (*zone == icu::TimeZone::getUnknown()) {
        zone.reset(icu::TimeZone::createDefault());
    }
    return zone;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// None for a date WallTime cannot hold, as a mistyped year far in the past gives.
std::optional<WallTime> wallTime(UDate milliseconds) {
    // ICU counts milliseconds from 1970, while the conversion below expects seconds from
    // referenceDate, so the distance between the two is subtracted.
    const double referenceSeconds = std::chrono::duration<double>(referenceDate.time_since_epoch()).count();
    return dateFromSecondsSinceReferenceDate(milliseconds / 1000 - referenceSeconds);
}

std::string joinedNonEmpty(const std::string& first, const std::string& second, std::string_view separator) {
    if (first.empty()) {
        return second;
    }
    return second.empty() ? first : first + std::string(separator) + second;
}

// A readable date is rewritten to the minute in Buenos Aires time; other text is kept in its
// prepared form, so "05/03/2024 14:30 hs" stays as "05-03-2024 14:30 hs" and later sorts as
// undated.
std::string eventDate(const std::string& cell) {
    const auto prepared = preparedDateText(cell);
    if (const auto date = parseDate(prepared)) {
        return formatDate(*date);
    }
    return prepared;
}

bool usesSixColumnRows(const std::string& loweredCleanPage, std::size_t cellCount) {
    if (loweredCleanPage.find("país") != std::string::npos || loweredCleanPage.find("pais") != std::string::npos) {
        return true;
    }
    // Without the country word, only a count that fits six and not four means six columns: 6 or 18
    // cells do, while 12 fits both and is read as four.
    return cellCount % 6 == 0 && cellCount % 4 != 0;
}

// Cuts the flat cell list into rows of the guessed width. The last chunk may be short, and
// eventFromCells drops it when it has fewer than four cells.
std::vector<TrackingEvent> pageCellEvents(std::string_view page, const std::string& loweredCleanPage) {
    const auto allCells = cells(page);
    const std::size_t chunkSize = usesSixColumnRows(loweredCleanPage, allCells.size()) ? 6 : 4;
    std::vector<TrackingEvent> events;
    for (std::size_t start = 0; start < allCells.size(); start += chunkSize) {
        const auto end = std::min(start + chunkSize, allCells.size());
        const std::vector<std::string> chunk(allCells.begin() + static_cast<std::ptrdiff_t>(start),
                                             allCells.begin() + static_cast<std::ptrdiff_t>(end));
        if (auto event = eventFromCells(chunk)) {
            events.push_back(std::move(*event));
        }
    }
    return events;
}

// Newest first; undated events after every dated one; ties keep page order.
void orderEvents(std::vector<TrackingEvent>& events) {
    std::vector<std::pair<std::optional<WallTime>, TrackingEvent>> dated;
    for (auto& event : events) {
        // The date is parsed once here rather than in each comparison. The event is moved from
        // only inside emplace_back, after parseDate has read its date.
        dated.emplace_back(parseDate(event.date), std::move(event));
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& lhs, const auto& rhs) {
        if (lhs.first && rhs.first) {
            return *lhs.first > *rhs.first;
        }
        // Two undated events compare as equal, which keeps this a valid ordering for the sort.
        return lhs.first.has_value() && !rhs.first.has_value();
    });
    events.clear();
    for (auto& entry : dated) {
        events.push_back(std::move(entry.second));
    }
}

} // namespace

std::string decodeEntities(std::string_view text) {
    std::string decoded(text);
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> entities = {{
        {"&nbsp;", " "},
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&#39;", "'"},
        {"&apos;", "'"},
    }};
    for (const auto& [entity, replacement] : entities) {
        decoded = text::replacingAll(decoded, entity, replacement);
    }
    // Decimal references are collected before any is replaced, and replacing works on all copies
    // at once, so "&#241;" becomes "ñ" everywhere on its first turn and a repeat finds nothing
    // left.
    for (const auto& digits : captures("&#(\\d+);", {}, decoded)) {
        std::uint32_t scalar = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), scalar);
        // Numbers that overflow, surrogate halves and values past the last Unicode code point name
        // no character; such a reference stays in the text as written.
        if (error != std::errc() || end != digits.data() + digits.size() || (scalar >= 0xD800 && scalar <= 0xDFFF) ||
            scalar > 0x10FFFF) {
            continue;
        }
        std::string character;
        icu::UnicodeString(static_cast<UChar32>(scalar)).toUTF8String(character);
        decoded = text::replacingAll(decoded, "&#" + digits + ";", character);
    }
    return decoded;
}

std::vector<std::string> cells(std::string_view html) {
    std::vector<std::string> texts;
    // The word boundary stops longer tag names from matching, and the lazy body ends at the first
    // closing tag.
    for (const auto& inner : captures(R"(<td\b[^>]*>(.*?)</td>)", htmlOptions, html)) {
        texts.push_back(cleanText(inner));
    }
    return texts;
}

// Picks the layout by cell count: four or five cells are read as a four-column row, six or more as
// a six-column row, and cells beyond those columns are ignored.
std::optional<TrackingEvent> eventFromCells(const std::vector<std::string>& cells) {
    if (cells.size() < 4) {
        return std::nullopt;
    }
    if (cells.size() < 6) {
        // A row with neither a date nor a third cell is dropped, even if its other cells hold
        // text.
        if (cells[0].empty() && cells[2].empty()) {
            return std::nullopt;
        }
        return TrackingEvent{eventDate(cells[0]), cells[1], cells[2], cells[3]};
    }
    // The second and third cells merge into one location: "Salta" and "AR" give "Salta - AR", and
    // an empty one leaves no stray separator.
    auto location = joinedNonEmpty(cells[1], cells[2], " - ");
    if (cells[0].empty() && cells[3].empty() && location.empty()) {
        return std::nullopt;
    }
    return TrackingEvent{eventDate(cells[0]), std::move(location), cells[3], joinedNonEmpty(cells[4], cells[5], " / ")};
}

// Tries ISO 8601 first, then the reading patterns in order, and returns the first that fits the
// whole text. A text without a zone is read as Buenos Aires time by the patterns.
std::optional<WallTime> parseDate(std::string_view text) {
    const auto prepared = preparedDateText(text);
    if (auto instant = dateFromIso8601(prepared)) {
        return instant;
    }
    const auto input = unicode(prepared);
    for (const auto pattern : readingPatterns) {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat format(unicode(pattern), icu::Locale("es_AR"), status);
        if (U_FAILURE(status)) {
            continue;
        }
        // The format takes ownership of the zone, hence the release.
        format.adoptTimeZone(buenosAires().release());
        // Lenient parsing would roll a day such as 32 over into the next month instead of refusing
        // it.
        format.setLenient(false);
        icu::ParsePosition position(0);
        const auto date = format.parse(input, position);
        // ICU accepts a matching prefix, so the end is checked too; otherwise "dd-MM-yyyy" would
        // take "05-03-2024 14:30" and lose the time.
        if (position.getErrorIndex() < 0 && position.getIndex() == input.length()) {
            return wallTime(date);
        }
    }
    return std::nullopt;
}

std::string formatDate(WallTime date) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(unicode("yyyy-MM-dd HH:mm"), icu::Locale("en_US_POSIX"), status);
    format.adoptTimeZone(buenosAires().release());
    const auto milliseconds = std::chrono::duration<double, std::milli>(date.time_since_epoch()).count();
    icu::UnicodeString written;
    format.format(milliseconds, written);
    std::string text;
    written.toUTF8String(text);
    return text;
}

TrackingLookupResult parse(std::string_view page, std::string_view trackingNumber, WallTime now) {
    TrackingLookupResult result{.trackingNumber = std::string(trackingNumber),
                                .status = TrackingStatus::notFound,
                                .events = {},
                                .trackedAt = now};
    const auto loweredCleanPage = text::lowercased(cleanText(page));
    // The phrase decides alone: a page that contains it gives no events, whatever its tables hold.
    if (loweredCleanPage.find(notFoundPhrase) != std::string::npos) {
        return result;
    }
    // A header row built from "th" cells has no "td" cells, so it gives no event.
    for (const auto& row : captures(R"(<tr\b[^>]*>(.*?)</tr>)", htmlOptions, page)) {
        if (auto event = eventFromCells(cells(row))) {
            result.events.push_back(std::move(*event));
        }
    }
    // Reached when no complete row gave an event, for example when the page has cells but no
    // closed "tr" elements.
    if (result.events.empty()) {
        result.events = pageCellEvents(page, loweredCleanPage);
    }
    orderEvents(result.events);
    result.status = result.events.empty() ? TrackingStatus::notFound : TrackingStatus::found;
    return result;
}

} // namespace kestrovane::CorreoArgentinoTrackingParser
