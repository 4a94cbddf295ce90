/*
 * Connects text, lookup and row. A request parses the text and makes the result the session's
 * active query; when a lookup completes, the session's event reaches the handler, which logs it
 * and announces the change. The command is then rebuilt from the session's state, not from the
 * event.
 */
#include "LauncherFeature/Weather/LauncherWeatherCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/Weather/LauncherWeatherCommandMapper.hpp"

namespace kestrovane {

// The session takes its fetch function from client_, not from the moved-out parameter, so client_
// must stay declared before session_.
LauncherWeatherCoordinator::LauncherWeatherCoordinator(WeatherLookupClient client, LogSink log, const Clock& clock,
                                                       std::int64_t cacheLimit)
    : client_(std::move(client)), session_(cacheLimit, client_.fetch, clock), log_(std::move(log)) {
    session_.setOnEvent(weakFactory_.bind(&LauncherWeatherCoordinator::handle));
}

std::optional<WeatherQuery> LauncherWeatherCoordinator::request(std::string_view text) {
    assertMainThread();
    auto query = client_.request(text);
    // An empty query is passed on too, so text that doesn't ask for weather replaces the previous
    // active query.
    session_.setActiveQuery(query);
    return query;
}

std::optional<LauncherCommand> LauncherWeatherCoordinator::command(const std::optional<WeatherQuery>& query,
                                                                   std::string_view text) const {
    if (!query) {
        return std::nullopt;
    }
    const auto snapshot = client_.snapshot(text, session_.state(query));
    if (!snapshot) {
        return std::nullopt;
    }
    return LauncherWeatherCommandMapper::command(*query, *snapshot);
}

void LauncherWeatherCoordinator::setOnCommandsChange(std::function<void(bool)> handler) {
    // An empty handler becomes a no-op, so the event handler can call it unchecked.
    onCommandsChange_ = handler ? std::move(handler) : [](bool) {};
}

void LauncherWeatherCoordinator::handle(const WeatherSessionEvent& event) const {
    if (const auto* stale = std::get_if<WeatherStaleCompletionIgnored>(&event)) {
        log_("Weather completion ignored for stale request " + stale->requestID);
        return;
    }
    const auto& changed = std::get<WeatherActiveLookupChanged>(event);
    log_("Weather completed request " + changed.requestID + " state=" + describe(changed.state));
    const auto handler = onCommandsChange_; // the handler may replace itself
    handler(true);
}

} // namespace kestrovane
