/*
 * Supplies the translation feature with a source-language chooser and a translator. The chooser
 * ranks the recogniser's guesses and falls back to English for plain ASCII text. The translator
 * builds a GET address from the query, loads it through the HTTP client, reads the JSON reply and
 * posts the resulting state to the main executor. A bad address, a failed load, a status outside
 * 2xx and a reply without text all end in the same failed state, so the completion gets a state in
 * each case.
 */
#include "Platform/Translation/TranslationPlatformFactory.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Modules/LanguageBackendModule.hpp"
#include "TranslationFeature/TranslationLanguageNames.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view translationPath = "/translate_a/single";
// Handed to the HTTP client as the largest reply to accept, 2 MiB.
constexpr std::int64_t responseByteLimit = 2'097'152;
constexpr auto translationRequestTimeout = std::chrono::milliseconds(60s);
constexpr double minimumProbability = 0.15;
constexpr std::string_view unknownSource = "auto";

TranslationCommandState failure() {
    return {TranslationCommandState::Failed{std::string(translationFailureMessage)}};
}

// With exceptions turned off, malformed JSON comes back as a discarded value. That value is not an
// array, so the two readers below treat it as holding nothing.
nlohmann::json parsedBody(std::string_view body) {
    return nlohmann::json::parse(body, nullptr, false);
}

// Each segment is an array whose first element is a piece of the translation: [[["Hola ","Hello
// "],["mundo","world"]],null,"en"] gives "Hola mundo". Segments that start with something other
// than a string are skipped, and a body of another shape gives an empty string.
std::string translatedTextOf(const nlohmann::json& body) {
    if (!body.is_array() || body.empty() || !body[0].is_array()) {
        return {};
    }
    std::string text;
    for (const auto& segment : body[0]) {
        if (segment.is_array() && !segment.empty() && segment[0].is_string()) {
            text += segment[0].get_ref<const std::string&>();
        }
    }
    return text::trimmed(text);
}

std::optional<std::string> detectedLanguageOf(const nlohmann::json& body) {
    // The size is checked first because indexing a const JSON array past its end is undefined.
    if (body.is_array() && body.size() >= 3 && body[2].is_string() && !body[2].get_ref<const std::string&>().empty()) {
        return body[2].get<std::string>();
    }
    return std::nullopt;
}

bool isPlainASCII(std::string_view text) {
    // Where char is signed, bytes from 128 up are negative and would pass the comparison without
    // the cast. An empty text counts as ASCII.
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) <= 127; });
}

} // namespace

TranslationPlatformFactory::TranslationPlatformFactory(std::string baseURL) : baseURL_(std::move(baseURL)) {}

TranslationPlatformFactory::Clients TranslationPlatformFactory::liveClients(HTTPDataClient http, MainExecutor& main,
                                                                            BackendModule& languageRecognition) const {
    return {
        .sourceLanguage = {.detect =
                               [&languageRecognition](std::string_view text,
                                                      std::string_view targetLanguageIdentifier) {
                                   return chooseSourceLanguage(
                                       LanguageBackendModule::hypotheses(languageRecognition, text), text,
                                       targetLanguageIdentifier);
                               }},
        .translator = {.translate =
                           [factory = *this, http = std::move(http),
                            main = &main](const TranslationQuery& query, const CancellationToken& token,
                                          TranslationClient::Completion completion) {
                               factory.translate(
                                   query, http, token,
                                   [main, completion = std::move(completion)](TranslationCommandState state) mutable {
                                       // The failure for a bad address also comes through here, so
                                       // every state reaches the caller by way of the main
                                       // executor.
                                       main->post([completion = std::move(completion),
                                                   state = std::move(state)]() mutable { completion(state); });
                                   });
                           }},
    };
}

std::optional<std::string> TranslationPlatformFactory::chooseSourceLanguage(std::vector<LanguageHypothesis> hypotheses,
                                                                            std::string_view text,
                                                                            std::string_view targetLanguageIdentifier) {
    // Undetermined entries go before the ranking; otherwise one at 0.8 would hide a real language
    // at 0.2.
    std::erase_if(hypotheses, [](const LanguageHypothesis& hypothesis) {
        return hypothesis.identifier == LanguageHypothesis::undetermined;
    });
    // A stable sort keeps the recogniser's own order between equal probabilities.
    std::stable_sort(hypotheses.begin(), hypotheses.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.probability > rhs.probability; });
    // Only the best guess is considered. With "fr" at 0.6, "es" at 0.3 and "fr" as the target,
    // "es" is not tried: ASCII text falls through to "en" and other text gives no language. A
    // probability of exactly 0.15 is enough.
    if (!hypotheses.empty() && hypotheses.front().probability >= minimumProbability &&
        hypotheses.front().identifier != targetLanguageIdentifier) {
        return hypotheses.front().identifier;
    }
    if (!isPlainASCII(text) || targetLanguageIdentifier == "en") {
        return std::nullopt;
    }
    return "en";
}

void TranslationPlatformFactory::translate(const TranslationQuery& query, const HTTPDataClient& http,
                                           const CancellationToken& token,
                                           TranslationClient::Completion completion) const {
    const auto url = translationURL(query);
    if (!url) {
        // Here the completion runs at once on the calling thread, before `translate` returns, and
        // no request is made.
        return completion(failure());
    }
    const HTTPRequest request{.url = *url, .method = "GET", .timeout = translationRequestTimeout};
    // The query is copied into the callback because the caller's reference may be gone when the
    // reply arrives.
    http.data(request, responseByteLimit, token,
              [query, completion = std::move(completion)](HTTPDataResult result) mutable {
                  completion(translationState(query, result));
              });
}

std::optional<std::string> TranslationPlatformFactory::translationURL(const TranslationQuery& query) const {
    const auto base = WebURL::parsed(baseURL_);
    if (!base || (base->scheme != "https" && base->scheme != "http") || base->host.empty()) {
        return std::nullopt;
    }
    auto url = baseURL_;
    // A base ending in slashes would otherwise give "//translate_a/single", as the path brings its
    // own slash.
    while (url.ends_with('/')) {
        url.pop_back();
    }
    // Without a known source language, "auto" asks the endpoint to detect it. Percent-encoding
    // keeps characters such as "&" and "#" in the text from ending the `q` parameter early.
    const auto source = query.sourceLanguageIdentifier.value_or(std::string(unknownSource));
    return url + std::string(translationPath) + "?client=gtx&sl=" + percentEncoded(source) +
           "&tl=" + percentEncoded(query.targetLanguageIdentifier) + "&dt=t&q=" + percentEncoded(query.sourceText);
}

TranslationCommandState TranslationPlatformFactory::translationState(const TranslationQuery& query,
                                                                     const HTTPDataResult& result) {
    const auto* loaded = std::get_if<HTTPDataResponse>(&result);
    // A load that ended without a response holds another alternative of the variant, so the
    // pointer is null and must be tested before the status.
    if (loaded == nullptr || loaded->response.statusCode < 200 || loaded->response.statusCode > 299) {
        return failure();
    }
    const auto body =
        parsedBody(std::string_view(reinterpret_cast<const char*>(loaded->body.data()), loaded->body.size()));
    auto targetText = translatedTextOf(body);
    if (body.is_discarded() || targetText.empty()) {
        return failure();
    }
    // The endpoint's own detection wins over the language sent: a query sent as "pt" whose reply
    // names "es" is reported as "es". "auto" remains only when neither is known.
    const auto source =
        detectedLanguageOf(body).value_or(query.sourceLanguageIdentifier.value_or(std::string(unknownSource)));
    return {TranslationCommandState::Translated{{
        .sourceText = query.sourceText,
        .sourceLanguageIdentifier = source,
        .sourceLanguageName = sourceLanguageName(source),
        .targetText = std::move(targetText),
        .targetLanguageIdentifier = query.targetLanguageIdentifier,
        .targetLanguageName = query.targetLanguageName,
    }}};
}

std::optional<std::string> TranslationPlatformFactory::translatedText(std::string_view body) {
    const auto parsed = parsedBody(body);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return translatedTextOf(parsed);
}

std::optional<std::string> TranslationPlatformFactory::detectedLanguage(std::string_view body) {
    // No check for malformed JSON is needed, since a discarded value already yields no language.
    return detectedLanguageOf(parsedBody(body));
}

std::string TranslationPlatformFactory::sourceLanguageName(std::string_view identifier) {
    if (identifier == unknownSource) {
        return "Detected Language";
    }
    // A locale without a name for "xx" shows "XX".
    return localizedLanguageName(identifier).value_or(text::uppercased(identifier));
}

} // namespace kestrovane
