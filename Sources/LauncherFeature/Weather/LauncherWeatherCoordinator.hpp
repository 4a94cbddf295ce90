#pragma once

#include "LauncherFeature/Search/InlineAnswerProvider.hpp"
#include "WeatherFeature/WeatherSession.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kestrovane {

// Puts the weather answer into the launcher: recognises the query on every
// refresh, keeps its lookup going through the session, builds the command from the
// cached state, logs finished lookups and asks for a refresh when the active one
// finishes, selecting the first row. The weather follows the text inside a scope
// too. Main thread only.
class LauncherWeatherCoordinator final : public InlineAnswerProvider {
public:
    using LogSink = std::function<void(std::string_view line)>;

    static constexpr std::int64_t defaultCacheLimit = 48;

    LauncherWeatherCoordinator(WeatherLookupClient client, LogSink log, const Clock& clock,
                               std::int64_t cacheLimit = defaultCacheLimit);

    // The text's weather query (or none), made the session's active query.
    std::optional<WeatherQuery> request(std::string_view text);
    // The command for the query from its cached state; none without a query or snapshot.
    [[nodiscard]] std::optional<LauncherCommand> command(const std::optional<WeatherQuery>& query,
                                                         std::string_view text) const;

    [[nodiscard]] const std::optional<WeatherQuery>& activeRequest() const { return session_.activeRequest(); }
    [[nodiscard]] std::set<std::string> pendingRequestIDs() const { return session_.pendingRequestIDs(); }

    // The launcher's inline-answer calls.
    void setOnCommandsChange(std::function<void(bool preferFirst)> handler) override;
    void setActiveQuery(const std::string& query, bool /*isRootList*/) override { request(query); }
    [[nodiscard]] InlineAnswers answers(const std::string& query) const override {
        return InlineAnswers::leadingOnly(command(query));
    }
    void cancelAll() override { session_.cancelAll(); }

    // The answer to the query from the active lookup's state, or none.
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const {
        return command(activeRequest(), query);
    }

private:
    void handle(const WeatherSessionEvent& event) const;

    WeatherLookupClient client_;
    WeatherSession session_;
    LogSink log_;
    std::function<void(bool)> onCommandsChange_ = [](bool) {};
    WeakReferenceFactory<LauncherWeatherCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
