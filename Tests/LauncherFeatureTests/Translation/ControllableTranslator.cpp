/*
 * Builds translation requests and finished answers for the tests, and completes a waiting call of
 * the translator with such an answer made from that call's own query.
 */
#include "ControllableTranslator.hpp"

#include "TranslationFeature/TranslationQueryParser.hpp"

namespace kestrovane::test {

void ControllableTranslator::translate(std::size_t index, const std::string& targetText) {
    // `at` throws if call `index` has not been made yet.
    answer(index, translatedState(calls.at(index).query, targetText));
}

TranslationQuery translationRequest(const std::string& text, const std::string& target) {
    // For "hola" into "en" the ID is "translation:en:hola". The target must be a language the
    // parser can name, because the lookup is dereferenced unchecked.
    return {.id = "translation:" + target + ":" + TranslationQueryParser::queryKey(text),
            .sourceText = text,
            .sourceLanguageIdentifier = std::nullopt,
            .sourceLanguageName = std::nullopt,
            .targetLanguageIdentifier = target,
            .targetLanguageName = *TranslationQueryParser::languageName(target)};
}

TranslationCommandState translatedState(const TranslationQuery& request, const std::string& targetText) {
    // The detected source is English whatever the request says.
    return {TranslationCommandState::Translated{{.sourceText = request.sourceText,
                                                 .sourceLanguageIdentifier = "en",
                                                 .sourceLanguageName = "English",
                                                 .targetText = targetText,
                                                 .targetLanguageIdentifier = request.targetLanguageIdentifier,
                                                 .targetLanguageName = request.targetLanguageName}}};
}

} // namespace kestrovane::test
