/*
 * Turns a typed query into a TranslationQuery, or none. parse() tries three patterns in order,
 * cleans the two captured groups, and accepts a match only when the second names a language in the
 * table of targets. Only then is the source language detected and the request's id built. The
 * table feeds both lookup maps, from phrase to identifier and from identifier to display name, so
 * the two always agree.
 */
#include "TranslationFeature/TranslationQueryParser.hpp"

#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TranslationFeature/TranslationLanguageNames.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace kestrovane {
namespace {

using LanguageMap = std::map<std::string, std::string, std::less<>>;

struct TargetLanguage {
    std::string_view identifier;
    std::string_view displayName;
    // The list does not own its array, which lives as long as the static table it is initialised
    // in.
    std::initializer_list<std::string_view> phrases; // already folded: accents typed by users fold away
};

// The single source for languagePhrases() and languageNames(). A phrase has to be written without
// accents and in lower case, because resolveLanguage() folds the typed phrase before looking it
// up. A new language needs a new row and a larger array size.
const std::array<TargetLanguage, 12>& targetLanguages() {
    static const std::array<TargetLanguage, 12> languages = {{
        {"en", "English", {"english", "en", "ingles"}},
        {"es", "Spanish", {"spanish", "es", "espanol", "castellano"}},
        {"ja", "Japanese", {"japanese", "ja", "japones"}},
        {"fr", "French", {"french", "fr", "frances"}},
        {"de", "German", {"german", "de", "aleman"}},
        {"it", "Italian", {"italian", "it", "italiano"}},
        {"pt", "Portuguese", {"portuguese", "pt", "portugues"}},
        {"zh", "Chinese", {"chinese", "zh", "chino", "mandarin"}},
        {"ko", "Korean", {"korean", "ko", "coreano"}},
        {"ru", "Russian", {"russian", "ru", "ruso"}},
        {"ar", "Arabic", {"arabic", "ar", "arabe"}},
        {"nl", "Dutch", {"dutch", "nl", "holandes"}},
    }};
    return languages;
}

// Used by triggerWords() and also pasted unescaped into the regular expressions in patterns(), so
// these must stay free of characters that have a meaning there.
constexpr std::string_view englishTriggerWord = "translate";
constexpr std::string_view spanishTriggerWord = "traducir";

bool isQuote(char32_t scalar) {
    return scalar == U'"' || scalar == U'\'' || scalar == U'\u201C' || scalar == U'\u201D' || scalar == U'\u2018' ||
           scalar == U'\u2019';
}

// The text without the scalars that pass `test` at either end.
template <typename Test> std::string_view trimScalars(std::string_view text, Test&& test) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t begin = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (begin < length) {
        int32_t next = begin;
        UChar32 scalar = 0;
        U8_NEXT(bytes, next, length, scalar);
        // ICU gives a negative scalar for ill-formed UTF-8; trimming stops there and the bytes
        // stay in the text.
        if (scalar < 0 || !test(char32_t(scalar))) {
            break;
        }
        begin = next;
    }
    int32_t end = length;
    // The backward walk never passes begin, so a text made only of matching scalars ends up empty.
    while (end > begin) {
        int32_t previous = end;
        UChar32 scalar = 0;
        U8_PREV(bytes, begin, previous, scalar);
        if (scalar < 0 || !test(char32_t(scalar))) {
            break;
        }
        end = previous;
    }
    return text.substr(std::size_t(begin), std::size_t(end - begin));
}

// Combining marks count as well as letters and numbers, so accents typed as separate scalars and
// vowel signs stay in the key.
bool isKeyScalar(UChar32 scalar) {
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0 || scalar == '-' || scalar == '_';
}

} // namespace

std::optional<TranslationQuery> TranslationQueryParser::parse(std::string_view query,
                                                              const DetectLanguage& detectLanguage) const {
    const auto trimmedQuery = text::trimmed(query);
    // Counts what a reader sees as characters, not bytes, so accented text is not let through for
    // its longer encoding.
    if (text::graphemeCount(trimmedQuery) <= 3) {
        return std::nullopt;
    }
    for (const auto& pattern : patterns()) {
        const auto match = pattern.firstMatch(trimmedQuery);
        // Group 0 is the whole match, so both captures need three groups. A failed match is
        // treated like no match and the next pattern gets its turn.
        if (match.failed() || !match.value() || match.value()->groups.size() < 3) {
            continue;
        }
        const auto& groups = match.value()->groups;
        if (!groups[1] || !groups[2]) {
            continue;
        }
        auto sourceText = stripQuotes(*groups[1]);
        // This check keeps ordinary queries out: "flight to paris" fits the generic pattern, but
        // "paris" names no language in the table, so parse() ends with none.
        const auto language = resolveLanguage(stripQuotes(*groups[2]));
        if (!language || sourceText.empty()) {
            continue;
        }
        const auto& [targetIdentifier, targetName] = *language;
        // Runs only once a target language and some text are certain, so other queries never cost
        // a detection.
        auto sourceIdentifier = detectLanguage(sourceText, targetIdentifier);
        auto sourceName = languageName(sourceIdentifier);
        // Braced initialisers run from top to bottom, so the id is built from sourceText before
        // the next member moves it away. "translate hello to french" gets the id
        // "translation:fr:hello".
        return TranslationQuery{
            .id = "translation:" + targetIdentifier + ":" + queryKey(sourceText),
            .sourceText = std::move(sourceText),
            .sourceLanguageIdentifier = std::move(sourceIdentifier),
            .sourceLanguageName = std::move(sourceName),
            .targetLanguageIdentifier = targetIdentifier,
            .targetLanguageName = targetName,
        };
    }
    return std::nullopt;
}

const std::array<std::string_view, 2>& TranslationQueryParser::triggerWords() {
    static constexpr std::array<std::string_view, 2> words = {englishTriggerWord, spanishTriggerWord};
    return words;
}

bool TranslationQueryParser::opensWithTriggerWord(std::string_view query) {
    const auto lowered = text::lowercased(query);
    // The added space makes the trigger a whole word: "Translate hola" passes, while "translated"
    // and a bare "translate" do not.
    return std::ranges::any_of(
        triggerWords(), [&](std::string_view word) { return text::hasPrefix(lowered, std::string(word) + ' '); });
}

std::string TranslationQueryParser::stripQuotes(std::string_view text) {
    const auto trimmedText = text::trimmed(text);
    // The second trim removes spaces that stood inside the quotes. Quotes need not pair up; any
    // run of them at either end goes.
    return text::trimmed(trimScalars(trimmedText, isQuote));
}

// "Alemán" folds to "aleman", which the phrase map turns into "de" and the name map into "German".
// The folded phrase must equal a table entry as a whole; there is no partial match.
std::optional<std::pair<std::string, std::string>> TranslationQueryParser::resolveLanguage(std::string_view phrase) {
    const auto normalized =
        text::lowercased(text::collapsingWhitespace(text::trimmed(text::foldedCaseAndDiacritics(phrase))));
    const auto& phrases = languagePhrases();
    const auto entry = phrases.find(normalized);
    if (entry == phrases.end()) {
        return std::nullopt;
    }
    // The find cannot miss, since both maps are built from the same rows; a map filled from
    // elsewhere would make this dereference invalid.
    return std::pair{entry->second, languageNames().find(entry->second)->second};
}

std::optional<std::string> TranslationQueryParser::languageName(const std::optional<std::string>& identifier) {
    if (!identifier) {
        return std::nullopt;
    }
    const auto& names = languageNames();
    // The table wins over the locale, so the target languages keep their English names whatever
    // language the user has set.
    if (const auto entry = names.find(*identifier); entry != names.end()) {
        return entry->second;
    }
    return localizedLanguageName(*identifier);
}

// "Hello, world!" becomes "Hello-world-" in the loop and "Hello-world" after the ends are trimmed.
// Case is kept. Texts that differ only in punctuation, or only after the cut, share a key, so the
// key does not identify a text exactly.
std::string TranslationQueryParser::queryKey(std::string_view text) {
    std::string key;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 scalar = 0;
        U8_NEXT(bytes, index, length, scalar);
        if (scalar >= 0 && isKeyScalar(scalar)) {
            // A typed "-" is dropped after another "-", so it merges with the one that stands for
            // a skipped run.
            if (scalar != '-' || !key.ends_with('-')) {
                key.append(text.substr(std::size_t(start), std::size_t(index - start)));
            }
        } else if (!key.ends_with('-')) {
            // Ill-formed UTF-8 also lands here and counts as a separator.
            key += '-';
        }
    }
    const auto first = key.find_first_not_of('-');
    // Nothing but separators, or an empty text, gives an empty key.
    if (first == std::string::npos) {
        return {};
    }
    key = key.substr(first, key.find_last_not_of('-') - first + 1);
    // Cuts between whole graphemes, so no character loses its accents or is split into bytes.
    return text::graphemePrefix(key, 80);
}

const LanguageMap& TranslationQueryParser::languagePhrases() {
    static const LanguageMap phrases = [] {
        LanguageMap map;
        for (const auto& language : targetLanguages()) {
            for (const auto phrase : language.phrases) {
                // emplace keeps the first entry, so a phrase listed under two languages would
                // belong to the earlier row.
                map.emplace(phrase, language.identifier);
            }
        }
        return map;
    }();
    return phrases;
}

const LanguageMap& TranslationQueryParser::languageNames() {
    static const LanguageMap names = [] {
        LanguageMap map;
        for (const auto& language : targetLanguages()) {
            map.emplace(language.identifier, language.displayName);
        }
        return map;
    }();
    return names;
}

// The generic form comes last because it would also match "translate hello to french" and take
// "translate hello" as the text. The language group admits just letters, spaces and hyphens up to
// the end of the query, so a digit or punctuation there makes the pattern fail.
const std::array<RegularExpression, 3>& TranslationQueryParser::patterns() {
    static const std::array<RegularExpression, 3> compiled = {
        RegularExpression(R"((?i)^\s*)" + std::string(englishTriggerWord) +
                          R"(\s+(.+?)\s+(?:to|into|in)\s+([\p{L}\s-]+)\s*$)"),
        // "traduci" too, the imperative typed without its accent.
        RegularExpression(R"((?i)^\s*(?:)" + std::string(spanishTriggerWord) +
                          R"(|traduci)\s+(.+?)\s+(?:a|al|a la|en)\s+([\p{L}\s-]+)\s*$)"),
        RegularExpression(R"((?i)^\s*(.+?)\s+(?:to|into|in|a|al|en)\s+([\p{L}\s-]+)\s*$)"),
    };
    return compiled;
}

} // namespace kestrovane
