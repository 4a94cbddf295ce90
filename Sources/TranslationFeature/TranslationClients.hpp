#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "TranslationFeature/TranslationValues.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Guesses the language of a text before it is translated. Synchronous and
// callable from any thread; answers a language identifier or nothing.
struct TranslationSourceLanguageClient {
    std::function<std::optional<std::string>(std::string_view text, std::string_view targetLanguageIdentifier)> detect =
        [](std::string_view, std::string_view) { return std::optional<std::string>(); };
};

// Translates a query. `translate` calls its completion exactly once on the main
// thread, with a failed state for every error, cancellation included. The
// unconfigured default fails at once, inside the call.
struct TranslationClient {
    using Completion = OnceCallable<void(TranslationCommandState)>;

    std::function<void(const TranslationQuery& query, const CancellationToken& token, Completion completion)>
        translate = [](const TranslationQuery&, const CancellationToken&, Completion completion) {
            completion({TranslationCommandState::Failed{std::string(translationFailureMessage)}});
        };
};

} // namespace kestrovane
