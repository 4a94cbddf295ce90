#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

// The one message every failed translation shows.
inline constexpr std::string_view translationFailureMessage = "Unable to translate";

// A query that asks for a translation, as the parser read it.
struct TranslationQuery {
    std::string id; // "translation:", the target identifier, ":" and the text's key
    std::string sourceText;
    std::optional<std::string> sourceLanguageIdentifier; // detected before any request
    std::optional<std::string> sourceLanguageName;
    std::string targetLanguageIdentifier;
    std::string targetLanguageName;

    bool operator==(const TranslationQuery&) const = default;
};

// A finished translation.
struct TranslationResponse {
    std::string sourceText;
    std::string sourceLanguageIdentifier;
    std::string sourceLanguageName;
    std::string targetText;
    std::string targetLanguageIdentifier;
    std::string targetLanguageName;

    bool operator==(const TranslationResponse&) const = default;
};

// Where a translation stands: under way, translated, or failed.
struct TranslationCommandState {
    struct Translating {
        bool operator==(const Translating&) const = default;
    };
    struct Translated {
        TranslationResponse response;
        bool operator==(const Translated&) const = default;
    };
    struct Failed {
        std::string message; // what the user reads
        bool operator==(const Failed&) const = default;
    };

    // The cases in declaration order.
    using Value = std::variant<Translating, Translated, Failed>;

    Value value;

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const TranslationCommandState&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::TranslationQuery)
KESTROVANE_DECLARE_HASH(kestrovane::TranslationResponse)
KESTROVANE_DECLARE_HASH(kestrovane::TranslationCommandState)
