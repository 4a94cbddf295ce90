#pragma once

#include "TranslationFeature/TranslationClients.hpp"
#include "TranslationFeature/TranslationQueryParser.hpp"

namespace kestrovane {

// The parser with the clients that detect the source language and translate.
struct TranslationService {
    TranslationSourceLanguageClient sourceLanguage;
    TranslationClient translator;
    TranslationQueryParser parser;

    // The translation the query asks for, its source language detected; none when
    // it asks for none.
    [[nodiscard]] std::optional<TranslationQuery> request(std::string_view query) const;

    // Runs the translator; `completion` gets its answer unchanged.
    void translate(const TranslationQuery& query, const CancellationToken& token,
                   TranslationClient::Completion completion) const;
};

} // namespace kestrovane
