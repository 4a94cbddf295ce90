/*
 * Text operations on UTF-8 strings, built on ICU where Unicode rules matter. Trimming and
 * splitting decode one scalar at a time with scalarAt and cut the original bytes at scalar
 * borders, while case mapping and normalization go through UTF-16 and back. Functions that work on
 * user-perceived characters share one break iterator per thread through CharacterBreaks, and the
 * localized comparisons keep collators per thread. Functions returning string_view give views into
 * the caller's text, which must outlive them.
 */
#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace kestrovane::text {
namespace {

// Malformed UTF-8 turns into U+FFFD here, so text that makes the round trip through toUTF8 doesn't
// keep such bytes.
icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// ICU owns the instance, so it must not be deleted. The "nfc" data serves both modes: composing
// gives NFC, decomposing NFD.
const icu::Normalizer2& normalizer(UNormalization2Mode mode) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* instance = icu::Normalizer2::getInstance(nullptr, "nfc", mode, status);
    if (U_FAILURE(status) || instance == nullptr) {
        throw std::runtime_error("ICU normalization data is missing");
    }
    return *instance;
}

// Decodes the scalar that starts at `offset`; malformed bytes read as U+FFFD.
char32_t scalarAt(std::string_view text, std::size_t& offset) {
    UChar32 scalar = 0;
    auto index = static_cast<int32_t>(offset);
    // Moves `index` past at least one byte even when the bytes are malformed, so loops over
    // scalarAt come to an end. It reads before checking the length, so `offset` must be below
    // text.size().
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), scalar);
    offset = static_cast<std::size_t>(index);
    return scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar);
}

// A character break iterator over the UTF-8 bytes themselves, so offsets are byte
// offsets and nothing is copied. The iterator and its text are one per thread
// (ICU iterators are not shareable) and reused, so boundary checks on the scoring
// path allocate nothing after the first.
class CharacterBreaks {
public:
    // Points the thread's shared iterator at `text`. A second object made on the same thread takes
    // the iterator away from the first, so a visitor running inside forEachGrapheme must not start
    // another grapheme operation.
    explicit CharacterBreaks(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        auto* utext = &reusableText().text;
        // Opening an already open UText reuses it, which is what keeps later calls free of
        // allocation.
        utext_openUTF8(utext, text.data(), static_cast<int64_t>(text.size()), &status);
        iterator().setText(utext, status);
        if (U_FAILURE(status)) {
            throw std::runtime_error("ICU could not read the text");
        }
    }
    CharacterBreaks(const CharacterBreaks&) = delete;
    CharacterBreaks& operator=(const CharacterBreaks&) = delete;

    icu::BreakIterator& iterator() {
        thread_local std::unique_ptr<icu::BreakIterator> instance = [] {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> created(
                icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) {
                throw std::runtime_error("ICU break iteration data is missing");
            }
            return created;
        }();
        return *instance;
    }

private:
    struct ReusableText {
        // ICU accepts a caller's own UText struct when it has been set up with this initializer.
        UText text = UTEXT_INITIALIZER;
        ~ReusableText() { utext_close(&text); }
    };
    static ReusableText& reusableText() {
        thread_local ReusableText instance;
        return instance;
    }
};

// Passes the byte range of each grapheme cluster to `visit`, in order, until it returns false. "e"
// with a combining acute accent (2 bytes) followed by "x" gives 0 to 3 and 3 to 4.
template <typename Visit> void forEachGrapheme(std::string_view text, Visit&& visit) {
    if (text.empty()) {
        return;
    }
    CharacterBreaks breaks(text);
    auto& iterator = breaks.iterator();
    int32_t start = iterator.first();
    for (int32_t end = iterator.next(); end != icu::BreakIterator::DONE; start = end, end = iterator.next()) {
        if (!visit(static_cast<std::size_t>(start), static_cast<std::size_t>(end))) {
            return;
        }
    }
}

bool isLetterOrNumber(char32_t scalar) {
    const auto value = static_cast<UChar32>(scalar);
    // The numeric type takes in more than decimal digits: "½" counts as a number here.
    return u_hasBinaryProperty(value, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(value, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// The user's locale, except that the C/POSIX locale (no LANG set) collates by code
// point, so it falls back to the Unicode default order instead.
icu::Locale collationLocale() {
    const auto& locale = icu::Locale::getDefault();
    return std::string_view(locale.getVariant()) == "POSIX" ? icu::Locale::getRoot() : locale;
}

std::unique_ptr<icu::Collator> makeCollator(bool numeric) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(collationLocale(), status));
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU collation data is missing");
    }
    // Secondary strength ignores case but still tells accents apart: "a" equals "A" and differs
    // from "á".
    collator->setStrength(icu::Collator::SECONDARY);
    // Compares runs of digits by their value, so "file2" sorts before "file10".
    if (numeric) {
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    return collator;
}

int compareWith(const icu::Collator& collator, std::string_view lhs, std::string_view rhs) {
    UErrorCode status = U_ZERO_ERROR;
    const auto result = collator.compareUTF8(icu::StringPiece(lhs.data(), static_cast<int32_t>(lhs.size())),
                                             icu::StringPiece(rhs.data(), static_cast<int32_t>(rhs.size())), status);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

} // namespace

std::string replacingAll(std::string_view text, std::string_view target, std::string_view replacement) {
    // An empty target would be found at 0 again and again without using up any text, and the loop
    // below would never end.
    if (target.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    // Each round cuts the text off behind the match, so a replacement is not searched again.
    // Replacing "aa" with "a" in "aaa" gives "aa": one match, then the remaining "a".
    for (auto at = text.find(target); at != std::string_view::npos; at = text.find(target)) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + target.size());
    }
    return result.append(text);
}

std::string lowercased(std::string_view text) {
    auto unicode = toUnicode(text);
    // The root locale keeps the result the same for every user; under Turkish rules "I" would
    // become a dotless "ı".
    unicode.toLower(icu::Locale::getRoot());
    return toUTF8(unicode);
}

std::string uppercased(std::string_view text) {
    auto unicode = toUnicode(text);
    // The length can change: "ß" becomes "SS".
    unicode.toUpper(icu::Locale::getRoot());
    return toUTF8(unicode);
}

// Lowers the case by the user's locale, splits accented letters into base and marks, drops the
// marks and composes the rest: "Été" becomes "ete". Letters without a decomposition, such as "ø",
// stay as they are.
std::string foldedCaseAndDiacritics(std::string_view text) {
    auto unicode = toUnicode(text);
    unicode.toLower(icu::Locale::getDefault());
    UErrorCode status = U_ZERO_ERROR;
    const auto decomposed = normalizer(UNORM2_DECOMPOSE).normalize(unicode, status);
    icu::UnicodeString withoutMarks;
    for (int32_t index = 0; index < decomposed.length();) {
        const UChar32 scalar = decomposed.char32At(index);
        if (u_charType(scalar) != U_NON_SPACING_MARK) {
            withoutMarks.append(scalar);
        }
        // Scalars above U+FFFF take two UTF-16 units; a step of 1 would land in the middle of the
        // pair.
        index += U16_LENGTH(scalar);
    }
    // Composing again restores what was split without losing a mark, such as Korean syllables.
    return toUTF8(normalizer(UNORM2_COMPOSE).normalize(withoutMarks, status));
}

std::string nfc(std::string_view text) {
    const auto& composer = normalizer(UNORM2_COMPOSE);
    UErrorCode status = U_ZERO_ERROR;
    const auto unicode = toUnicode(text);
    // Text already in NFC comes back as its own bytes, without a conversion from UTF-16.
    if (composer.isNormalized(unicode, status)) {
        return std::string(text);
    }
    return toUTF8(composer.normalize(unicode, status));
}

bool canonicallyEqual(std::string_view lhs, std::string_view rhs) {
    // Equal bytes settle it without normalizing. Otherwise "é" as one scalar equals "e" followed
    // by a combining acute accent.
    return lhs == rhs || nfc(lhs) == nfc(rhs);
}

bool isWhitespaceOrNewline(char32_t scalar) {
    return u_isUWhiteSpace(static_cast<UChar32>(scalar));
}

std::string trimmed(std::string_view text) {
    // The bounds start crossed, so a text of nothing but white space leaves begin >= end and gives
    // an empty string. For " a b " they end at 1 and 4, which gives "a b".
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto start = offset;
        if (!isWhitespaceOrNewline(scalarAt(text, offset))) {
            begin = std::min(begin, start);
            end = offset;
        }
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        result.append(index == 0 ? "" : separator).append(pieces[index]);
    }
    return result;
}

// Three pieces read "a, b and c", two read "a and b", and one stands alone.
std::string listedWithAnd(const std::vector<std::string>& pieces) {
    std::string result;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0) {
            result += index + 1 == pieces.size() ? " and " : ", ";
        }
        result += pieces[index];
    }
    return result;
}

// Drops a single final full stop so that the sentence can go inside another one; "Wait..." keeps
// its dots.
std::string asClause(std::string sentence) {
    if (sentence.ends_with('.') && !sentence.ends_with("..")) {
        sentence.pop_back();
    }
    return sentence;
}

// Separators next to each other, or at either end, add nothing: "a,,b," gives "a" and "b".
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        // When no separator was left, `end` is the text's size, so this steps past it and ends the
        // loop.
        start = end + 1;
    }
    return pieces;
}

bool isLineBreak(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

// Keeps empty pieces and returns at least one, even for an empty text. Each break scalar ends a
// piece, so "a\r\nb" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto start = offset;
        if (isLineBreak(scalarAt(text, offset))) {
            pieces.push_back(text.substr(pieceStart, start - pieceStart));
            pieceStart = offset;
        }
    }
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::string_view trimmingLineBreaks(std::string_view text) {
    while (!text.empty()) {
        std::size_t offset = 0;
        if (!isLineBreak(scalarAt(text, offset))) {
            break;
        }
        text.remove_prefix(offset);
    }
    // Line breaks can be up to three bytes long, so the end is decoded backwards. U8_PREV moves
    // `index` to the start of the last scalar: with U+2028 ending a 5-byte text it becomes 2, and
    // 3 bytes are cut. Malformed bytes give a negative scalar and stop the trimming.
    while (!text.empty()) {
        auto index = static_cast<int32_t>(text.size());
        UChar32 scalar = 0;
        U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, index, scalar);
        if (scalar < 0 || !isLineBreak(static_cast<char32_t>(scalar))) {
            break;
        }
        text.remove_suffix(text.size() - static_cast<std::size_t>(index));
    }
    return text;
}

// Turns each run of white space into one space. Runs at the ends are shortened, not removed: "
// a\t\nb " becomes " a b ".
std::string collapsingWhitespace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool inWhitespace = false;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto start = offset;
        if (isWhitespaceOrNewline(scalarAt(text, offset))) {
            if (!inWhitespace) {
                result.push_back(' ');
            }
            inWhitespace = true;
        } else {
            result.append(text.substr(start, offset - start));
            inWhitespace = false;
        }
    }
    return result;
}

std::vector<std::string> splitAtWhitespace(std::string_view text) {
    std::vector<std::string> pieces;
    std::string current;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto start = offset;
        if (isWhitespaceOrNewline(scalarAt(text, offset))) {
            if (!current.empty()) {
                pieces.push_back(std::move(current));
                // A moved-from string has unspecified contents, so it is emptied before the next
                // piece is collected.
                current.clear();
            }
        } else {
            current.append(text.substr(start, offset - start));
        }
    }
    if (!current.empty()) {
        pieces.push_back(std::move(current));
    }
    return pieces;
}

// A word is a run of grapheme clusters that each begin with a letter or number; everything else
// separates: "don't stop" gives "don", "t" and "stop".
std::vector<std::string> splitIntoWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t wordStart = 0;
    std::size_t wordEnd = 0;
    forEachGrapheme(text, [&](std::size_t start, std::size_t end) {
        std::size_t first = start;
        if (isLetterOrNumber(scalarAt(text, first))) {
            // A cluster starting where the word so far ends continues it; any other starts a new
            // word.
            if (wordEnd != start) {
                wordStart = start;
            }
            wordEnd = end;
        } else if (wordEnd > wordStart) {
            words.emplace_back(text.substr(wordStart, wordEnd - wordStart));
            // Resetting both keeps a second separator in a row from adding the same word again.
            wordStart = wordEnd = 0;
        }
        return true;
    });
    // A word that reaches the end of the text has no separator after it to add it.
    if (wordEnd > wordStart) {
        words.emplace_back(text.substr(wordStart, wordEnd - wordStart));
    }
    return words;
}

std::size_t graphemeCount(std::string_view text) {
    std::size_t count = 0;
    forEachGrapheme(text, [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::vector<std::string_view> graphemes(std::string_view text) {
    std::vector<std::string_view> pieces;
    forEachGrapheme(text, [&](std::size_t start, std::size_t end) {
        pieces.push_back(text.substr(start, end - start));
        return true;
    });
    return pieces;
}

std::string graphemePrefix(std::string_view text, std::size_t count) {
    std::size_t taken = 0;
    std::size_t length = 0;
    forEachGrapheme(text, [&](std::size_t, std::size_t end) {
        // Stops at the first cluster beyond `count`, so the rest of a long text isn't scanned. A
        // text with fewer clusters is returned whole.
        if (taken == count) {
            return false;
        }
        ++taken;
        length = end;
        return true;
    });
    return std::string(text.substr(0, count == 0 ? 0 : length));
}

bool isGraphemeBoundary(std::string_view text, std::size_t byteOffset) {
    if (byteOffset == 0 || byteOffset >= text.size()) {
        return true;
    }
    const auto before = static_cast<unsigned char>(text[byteOffset - 1]);
    const auto after = static_cast<unsigned char>(text[byteOffset]);
    // UTF-8 continuation bytes have the form 10xxxxxx.
    if ((after & 0xC0) == 0x80) {
        return false; // inside a scalar
    }
    // Between two ASCII characters there is a boundary unless they are CR and LF, which form one
    // cluster. This answers for plain text without setting up the ICU iterator.
    if (before < 0x80 && after < 0x80) {
        return !(before == '\r' && after == '\n');
    }
    CharacterBreaks breaks(text);
    return breaks.iterator().isBoundary(static_cast<int32_t>(byteOffset));
}

// The prefix must also end between grapheme clusters: "e" is no prefix of "e" followed by a
// combining accent. The comparison is by bytes, so differently composed forms don't match.
bool hasPrefix(std::string_view text, std::string_view prefix) {
    // The first byte settles most calls, without a call to compare memory.
    if (!prefix.empty() && (text.empty() || text.front() != prefix.front())) {
        return false;
    }
    return text.starts_with(prefix) && isGraphemeBoundary(text, prefix.size());
}

bool contains(std::string_view text, std::string_view needle) {
    if (needle.empty()) {
        return true;
    }
    // Goes on one byte after a rejected position, not after the whole needle, because a valid
    // match may overlap the rejected one.
    for (auto position = text.find(needle); position != std::string_view::npos;
         position = text.find(needle, position + 1)) {
        if (isGraphemeBoundary(text, position) && isGraphemeBoundary(text, position + needle.size())) {
            return true;
        }
    }
    return false;
}

int localizedCaseInsensitiveCompare(std::string_view lhs, std::string_view rhs) {
    // Built on the thread's first call and then kept, so a later change of the default locale has
    // no effect on this thread.
    thread_local const auto collator = makeCollator(false);
    return compareWith(*collator, lhs, rhs);
}

int localizedStandardCompare(std::string_view lhs, std::string_view rhs) {
    thread_local const auto collator = makeCollator(true);
    return compareWith(*collator, lhs, rhs);
}

bool localizedCaseInsensitiveContains(std::string_view text, std::string_view needle) {
    // An empty needle is not found here, whereas contains() finds it in any text.
    if (needle.empty() || text.empty()) {
        return false;
    }
    thread_local const auto collator = makeCollator(false);
    // StringSearch takes a RuleBasedCollator, while the factory returns the base type.
    auto* const rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
    if (rules == nullptr) {
        throw std::runtime_error("ICU collation data is missing");
    }
    UErrorCode status = U_ZERO_ERROR;
    // The collator decides what matches, so "ÉT" is found in "été", but "et" is not.
    icu::StringSearch search(toUnicode(needle), toUnicode(text), rules, nullptr, status);
    if (U_FAILURE(status)) {
        return false;
    }
    return search.first(status) != USEARCH_DONE && U_SUCCESS(status);
}

} // namespace kestrovane::text

namespace kestrovane {

// Makes a blank text and a missing one the same for callers: "  " gives none, " a " gives "a".
std::optional<std::string> nonEmptyTrimmed(std::string_view text) {
    auto result = text::trimmed(text);
    if (result.empty()) {
        return std::nullopt;
    }
    return result;
}

} // namespace kestrovane
