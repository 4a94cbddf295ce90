#pragma once

#include "LauncherFeature/Search/InlineAnswerProvider.hpp"
#include "LauncherFeature/Translation/LauncherTranslationCoordinator.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The translation answers of the launcher's inline answers: reads each query
// once, keeps the coordinator's active request on it, and builds the answer
// command from the request's cached state. The active translation is the one the
// query asks for, started unless its state is cached; outside the root list, or
// with no translation asked for, there is none and every translation is cancelled.
// The answer shows in its loading form while nothing is cached. A change of the
// active translation's state selects the first row. Main thread only.
class LauncherTranslationInlineAnswers final : public InlineAnswerProvider {
public:
    using TranslationRequest = std::function<std::optional<TranslationQuery>(std::string_view query)>;

    LauncherTranslationInlineAnswers(TranslationRequest translationRequest, std::size_t cacheLimit,
                                     LauncherTranslationCoordinator::Translate translate);

    void setOnCommandsChange(std::function<void(bool preferFirst)> handler) override;
    void setActiveQuery(const std::string& query, bool isRootList) override;
    [[nodiscard]] InlineAnswers answers(const std::string& query) const override;
    void cancelAll() override;

    // The answer to the query, or none.
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const;

private:
    TranslationRequest translationRequest_;
    LauncherTranslationCoordinator coordinator_;
    // The last query made active and what it asks for, reused by command().
    std::string activeQuery_;
    std::optional<TranslationQuery> activeQueryRequest_;
};

} // namespace kestrovane
