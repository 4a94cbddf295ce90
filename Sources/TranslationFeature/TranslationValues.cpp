/*
 * Hashes the translation values so that equal ones hash alike, using the same members that their
 * defaulted operator== compares. A member added to one of the structs joins the comparison by
 * itself but has to be added here by hand.
 */
#include "TranslationFeature/TranslationValues.hpp"

std::size_t
std::hash<kestrovane::TranslationQuery>::operator()(const kestrovane::TranslationQuery& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.sourceText, value.sourceLanguageIdentifier, value.sourceLanguageName,
                                   value.targetLanguageIdentifier, value.targetLanguageName);
}

std::size_t
std::hash<kestrovane::TranslationResponse>::operator()(const kestrovane::TranslationResponse& value) const noexcept {
    return kestrovane::hashing::of(value.sourceText, value.sourceLanguageIdentifier, value.sourceLanguageName,
                                   value.targetText, value.targetLanguageIdentifier, value.targetLanguageName);
}

std::size_t std::hash<kestrovane::TranslationCommandState>::operator()(
    const kestrovane::TranslationCommandState& value) const noexcept {
    using State = kestrovane::TranslationCommandState;
    std::size_t seed = 0;
    // The case index goes in first, so a state's hash depends on its case as well as its content.
    // Translating has no content and adds nothing more.
    kestrovane::hashing::append(seed, value.value.index());
    // At most one branch runs, because as() gives null for the cases the variant does not hold.
    if (const auto* translated = value.as<State::Translated>()) {
        kestrovane::hashing::append(seed, translated->response);
    } else if (const auto* failed = value.as<State::Failed>()) {
        kestrovane::hashing::append(seed, failed->message);
    }
    return seed;
}
