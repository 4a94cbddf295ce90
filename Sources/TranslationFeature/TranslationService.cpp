/*
 * Joins the parser to its two clients: request() lends the detection function to the parser, and
 * translate() moves the caller's completion on to the translator.
 */
#include "TranslationFeature/TranslationService.hpp"

namespace kestrovane {

std::optional<TranslationQuery> TranslationService::request(std::string_view query) const {
    return parser.parse(query, sourceLanguage.detect);
}

void TranslationService::translate(const TranslationQuery& query, const CancellationToken& token,
                                   TranslationClient::Completion completion) const {
    translator.translate(query, token, std::move(completion));
}

} // namespace kestrovane
