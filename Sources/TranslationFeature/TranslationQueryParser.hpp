#pragma once

#include "TranslationFeature/TranslationValues.hpp"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrovane {

class RegularExpression;

// Reads a launcher query that asks for a translation ("translate good morning to
// spanish", "traducir buenos días al inglés", "hello in french"). Stateless; its
// patterns and tables are built once, on first use, and may be used from any thread.
class TranslationQueryParser {
public:
    using DetectLanguage =
        std::function<std::optional<std::string>(std::string_view text, std::string_view targetLanguageIdentifier)>;

    // The query as a translation request, none when it asks for none. The source
    // language is what `detectLanguage` answers for the text and the target.
    [[nodiscard]] std::optional<TranslationQuery> parse(std::string_view query,
                                                        const DetectLanguage& detectLanguage) const;

    // The words a query opens with to ask for a translation ("translate", "traducir").
    [[nodiscard]] static const std::array<std::string_view, 2>& triggerWords();
    // Whether the query opens with a trigger word and a space, in any case.
    [[nodiscard]] static bool opensWithTriggerWord(std::string_view query);

    // Trimmed, then without quotation marks (straight or curly, single or double)
    // at either end, then trimmed again.
    [[nodiscard]] static std::string stripQuotes(std::string_view text);

    // The identifier and display name a phrase names ("Inglés" gives en, English).
    [[nodiscard]] static std::optional<std::pair<std::string, std::string>> resolveLanguage(std::string_view phrase);

    // A target language's own name, else the user's locale's name for the identifier.
    [[nodiscard]] static std::optional<std::string> languageName(const std::optional<std::string>& identifier);

    // The text reduced to letters, marks, digits, "-" and "_", other runs folded to
    // one "-", cut to 80 characters: the last part of a request's id.
    [[nodiscard]] static std::string queryKey(std::string_view text);

    // Phrase (folded, lower-case) to identifier, and identifier to display name.
    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& languagePhrases();
    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& languageNames();

    // English, Spanish and generic forms, tried in this order; group 1 is the
    // text, group 2 the language phrase.
    [[nodiscard]] static const std::array<RegularExpression, 3>& patterns();
};

} // namespace kestrovane
