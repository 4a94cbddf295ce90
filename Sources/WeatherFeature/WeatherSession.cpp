/*
 * Caches a weather state per query id and runs lookups for the active query. Activating a query
 * creates a loading entry if there is none and starts a lookup if the entry needs one and no task
 * for that id is running. The answer arrives in complete(), which removes the task and then
 * stores, drops or reports the result. Running tasks and cached states live in separate maps, so
 * cancelling a lookup leaves its cached entry in place.
 */
#include "WeatherFeature/WeatherSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <vector>

namespace kestrovane {

WeatherSession::WeatherSession(std::int64_t cacheLimit, WeatherLookupClient::Fetch fetch, const Clock& clock)
    : cacheLimit_(cacheLimit), fetch_(std::move(fetch)), clock_(clock) {}

void WeatherSession::setActiveQuery(const std::optional<WeatherQuery>& query) {
    assertMainThread();
    if (activeRequest_ && (!query || query->id != activeRequest_->id)) {
        if (const auto task = tasks_.find(activeRequest_->id); task != tasks_.end()) {
            // The token is copied and the task erased before cancelling, so a cancellation that
            // calls back into the session finds the task already gone.
            const auto token = task->second.token;
            tasks_.erase(task);
            token.cancel();
        }
    }
    activeRequest_ = query;
    if (!query) {
        cancelAll();
        return;
    }
    // An existing entry is left untouched, so an old answer stays visible while its refresh runs.
    const auto entry = states_.try_emplace(query->id, Entry{WeatherLookupLoading{}, clock_.monotonicNow()}).first;
    if (needsLookup(entry->second) && !tasks_.contains(query->id)) {
        startLookup(*query);
    }
}

std::optional<WeatherLookupState> WeatherSession::state(const std::optional<WeatherQuery>& query) const {
    if (!query) {
        return std::nullopt;
    }
    const auto entry = states_.find(query->id);
    return entry == states_.end() ? std::nullopt : std::optional(entry->second.state);
}

void WeatherSession::cancelAll() {
    assertMainThread();
    // Walking a local copy keeps the loop valid if a cancellation changes tasks_. The clear() is
    // needed because a moved-from map has no specified content.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (const auto& [id, task] : tasks) {
        task.token.cancel();
    }
}

std::map<std::string, WeatherLookupState> WeatherSession::states() const {
    std::map<std::string, WeatherLookupState> states;
    for (const auto& [id, entry] : states_) {
        states.emplace(id, entry.state);
    }
    return states;
}

std::set<std::string> WeatherSession::pendingRequestIDs() const {
    std::set<std::string> ids;
    for (const auto& [id, task] : tasks_) {
        ids.insert(id);
    }
    return ids;
}

void WeatherSession::setOnEvent(EventHandler handler) {
    // An empty std::function would throw when called, so a missing handler becomes one that does
    // nothing.
    onEvent_ = handler ? std::move(handler) : [](const WeatherSessionEvent&) {};
}

// A loaded answer counts as old at exactly 15 minutes and a failure at exactly 60 seconds. A
// loading entry returns true each time, so the caller must also check for a running task.
bool WeatherSession::needsLookup(const Entry& entry) const {
    const auto age = clock_.monotonicNow() - entry.storedAt;
    if (std::holds_alternative<WeatherSnapshot>(entry.state)) {
        return age >= loadedLifetime;
    }
    if (std::holds_alternative<WeatherLookupFailed>(entry.state)) {
        return age >= failedRetryDelay;
    }
    return true;
}

void WeatherSession::startLookup(const WeatherQuery& query) {
    const Task task{.token = CancellationToken(), .number = nextTaskNumber_++};
    // The task is recorded before the fetch, so that a completion arriving during the call can
    // find and remove it.
    tasks_.insert_or_assign(query.id, task);
    fetch_(query, task.token, weakFactory_.bind(&WeatherSession::complete, query.id, task.number, task.token));
}

void WeatherSession::complete(const std::string& requestID, std::uint64_t taskNumber, const CancellationToken& token,
                              WeatherLookupState state) {
    assertMainThread();
    // Removing the task first matters for trimCache(), which spares ids that still have one.
    removeTask(requestID, taskNumber);
    const bool isActive = activeRequest_ && activeRequest_->id == requestID;
    if (!isActive) {
        report(WeatherStaleCompletionIgnored{requestID});
        trimCache();
        return;
    }
    // A cancelled lookup's answer says only that it was cancelled: keeping it
    // would show "cancelled" as the query's weather. The entry stays as it was.
    if (token.isCancelled()) {
        return;
    }
    // Storing comes before reporting, so a handler that reads the session sees the new state.
    states_.insert_or_assign(requestID, Entry{state, clock_.monotonicNow()});
    trimCache();
    report(WeatherActiveLookupChanged{requestID, std::move(state)});
}

void WeatherSession::removeTask(const std::string& requestID, std::uint64_t taskNumber) {
    // After switching from A to B and back to A, the first A lookup may answer late. Its number
    // differs from the newer task's, so that task stays registered.
    if (const auto task = tasks_.find(requestID); task != tasks_.end() && task->second.number == taskNumber) {
        tasks_.erase(task);
    }
}

// Removes unprotected entries in id order, not by age. With a limit of 2, ids a, b, c and d, and a
// active, the excess is 2 and b and c go. Protected entries do not use up the excess, so the cache
// can stay above its limit.
void WeatherSession::trimCache() {
    assertMainThread();
    if (cacheLimit_ >= static_cast<std::int64_t>(states_.size())) {
        return;
    }
    auto excess = static_cast<std::int64_t>(states_.size()) - cacheLimit_;
    std::vector<std::string> removable;
    for (const auto& [id, entry] : states_) {
        const bool isProtected = tasks_.contains(id) || (activeRequest_ && activeRequest_->id == id);
        if (!isProtected && excess-- > 0) {
            removable.push_back(id);
        }
    }
    for (const auto& id : removable) {
        states_.erase(id);
    }
}

void WeatherSession::report(const WeatherSessionEvent& event) const {
    const auto handler = onEvent_; // the handler may replace itself
    handler(event);
}

} // namespace kestrovane
