#pragma once

#include "LauncherFeature/Translation/LauncherTranslationCoordinator.hpp"
#include "Support/ManualExecutor.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// A translator whose calls wait until the test answers them; answers reach the
// coordinator through the manual executor, as the live client's do.
class ControllableTranslator {
public:
    struct Call {
        TranslationQuery query;
        CancellationToken token;
        TranslationClient::Completion completion;
    };

    explicit ControllableTranslator(ManualExecutor& main) : main_(main) {}

    [[nodiscard]] LauncherTranslationCoordinator::Translate function() {
        return [this](const TranslationQuery& query, const CancellationToken& token,
                      TranslationClient::Completion completion) {
            calls.push_back({query, token, std::move(completion)});
        };
    }

    // Posts the answer of call `index` and runs the main executor.
    void answer(std::size_t index, TranslationCommandState state) {
        main_.post([completion = std::move(calls.at(index).completion), state = std::move(state)]() mutable {
            completion(std::move(state));
        });
        main_.runUntilIdle();
    }
    void translate(std::size_t index, const std::string& targetText);
    void fail(std::size_t index) { answer(index, {TranslationCommandState::Failed{"Unable to translate"}}); }

    std::vector<Call> calls;

private:
    ManualExecutor& main_;
};

// A request as the parser makes it, without a detected source.
[[nodiscard]] TranslationQuery translationRequest(const std::string& text, const std::string& target = "es");

[[nodiscard]] TranslationCommandState translatedState(const TranslationQuery& request, const std::string& targetText);

} // namespace kestrovane::test
