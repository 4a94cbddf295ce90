/*
 * Fuzz check for the readers of a translation service's answer. Whether the bytes are JSON at all
 * decides whether a translated text must exist, while the detected language is read from the same
 * body and checked on its own.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Translation/TranslationPlatformFactory.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane::fuzz {

void checkTranslationAnswer(Input input) {
    const auto body = text(input);
    const bool isJSON = nlohmann::json::accept(body);
    const auto translated = TranslationPlatformFactory::translatedText(body);
    // The equality works both ways: even JSON with no translation in it, such as [] or 5, must
    // give a text.
    require(translated.has_value() == isJSON, "every JSON answer reads as a text, anything else as none");
    if (translated) {
        // A second trim must change nothing; if it does, the reader left whitespace at an end.
        require(text::trimmed(*translated) == *translated, "the translated text comes trimmed");
    }
    if (const auto language = TranslationPlatformFactory::detectedLanguage(body)) {
        require(!language->empty(), "a detected language is never empty");
        require(!TranslationPlatformFactory::sourceLanguageName(*language).empty(),
                "a detected language always has a name to show");
    }
}

} // namespace kestrovane::fuzz
