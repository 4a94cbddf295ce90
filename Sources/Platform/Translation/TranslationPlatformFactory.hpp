#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "TranslationFeature/LanguageHypothesis.hpp"
#include "TranslationFeature/TranslationClients.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class BackendModule;
class MainExecutor;

// The live translation clients: the source language guessed on the device, the
// translation asked of a web endpoint that answers Google's public
// "/translate_a/single" form. Every failure of a translation is the one state
// failed with "Unable to translate".
class TranslationPlatformFactory {
public:
    // The endpoint the composition root passes unless a test points it elsewhere.
    static constexpr std::string_view googleBaseURL = "https://translate.googleapis.com";

    struct Clients {
        TranslationSourceLanguageClient sourceLanguage;
        TranslationClient translator;
    };

    // `baseURL`: scheme, host and port of the endpoint, without a path.
    explicit TranslationPlatformFactory(std::string baseURL);

    // Detection by the language recogniser of `languageRecognition`, chosen by
    // chooseSourceLanguage(); translation by translate() over `http`, completing on
    // `main`. Both must outlive the clients.
    [[nodiscard]] Clients liveClients(HTTPDataClient http, MainExecutor& main,
                                      BackendModule& languageRecognition) const;

    // The text's language, from the recogniser's `hypotheses`, when it is confident
    // enough and not the target; else "en" for plain ASCII text when the target is
    // not English.
    [[nodiscard]] static std::optional<std::string> chooseSourceLanguage(std::vector<LanguageHypothesis> hypotheses,
                                                                         std::string_view text,
                                                                         std::string_view targetLanguageIdentifier);

    // Loads the query's translation; `completion` runs on the HTTP client's thread.
    void translate(const TranslationQuery& query, const HTTPDataClient& http, const CancellationToken& token,
                   TranslationClient::Completion completion) const;

    // The endpoint's address for the query; none when the base URL is not a web address.
    [[nodiscard]] std::optional<std::string> translationURL(const TranslationQuery& query) const;

    // What a finished load means for the query.
    [[nodiscard]] static TranslationCommandState translationState(const TranslationQuery& query,
                                                                  const HTTPDataResult& result);

    // The translation segments of a body, joined and trimmed; none for a body that
    // is not JSON, empty when it holds no segment text.
    [[nodiscard]] static std::optional<std::string> translatedText(std::string_view body);
    // The language the endpoint detected (third element of the body), if any.
    [[nodiscard]] static std::optional<std::string> detectedLanguage(std::string_view body);
    // "Detected Language" for "auto"; else the locale's name, or the identifier upper-cased.
    [[nodiscard]] static std::string sourceLanguageName(std::string_view identifier);

private:
    std::string baseURL_;
};

} // namespace kestrovane
