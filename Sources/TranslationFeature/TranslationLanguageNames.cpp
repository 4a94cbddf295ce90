/*
 * Asks ICU for the display name of a language tag in the default locale and returns it as UTF-8.
 * The locale is read on each call and nothing is cached, so a later change of the default locale
 * shows in the next name.
 */
#include "TranslationFeature/TranslationLanguageNames.hpp"

#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace kestrovane {

std::optional<std::string> localizedLanguageName(std::string_view identifier) {
    if (identifier.empty()) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The length is passed along because a string_view need not end in a null character.
    const auto language =
        icu::Locale::forLanguageTag(icu::StringPiece(identifier.data(), int32_t(identifier.size())), status);
    if (U_FAILURE(status) || language.isBogus()) {
        return std::nullopt;
    }
    // Without substitution an unknown code gives no name instead of itself.
    std::array<UDisplayContext, 1> contexts = {UDISPCTX_NO_SUBSTITUTE};
    const std::unique_ptr<icu::LocaleDisplayNames> names(
        icu::LocaleDisplayNames::createInstance(icu::Locale::getDefault(), contexts.data(), int32_t(contexts.size())));
    if (!names) {
        return std::nullopt;
    }
    icu::UnicodeString name;
    names->localeDisplayName(language, name);
    if (name.isBogus() || name.isEmpty()) {
        return std::nullopt;
    }
    // Some locales write language names in lower case, as in "español". With a null iterator ICU
    // picks its own word breaks for the locale.
    name.toTitle(nullptr, icu::Locale::getDefault());
    std::string utf8;
    name.toUTF8String(utf8);
    return utf8;
}

} // namespace kestrovane
