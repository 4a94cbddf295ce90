/*
 * Keeps parcel lookup states for the launcher and decides when a lookup starts, is repeated or is
 * dropped. The maps of states and running tasks share the query id as key, which ties the active
 * request and the saved packages to their lookups. Activation and refresh both lead to
 * startLookupIfNeeded, which fetches; completeLookup then stores the answer if the id is still
 * wanted and reports it, at once for the active request and batched for saved packages. Changes to
 * saved packages go to the store first, and the cached list is then read again.
 */
#include "TrackingFeature/TrackingSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

// The executor and the clock are held by reference and must outlive the session. The saved list
// starts empty and is first filled by reloadSavedPackages or by a change to the store.
TrackingSession::TrackingSession(Dependencies dependencies)
    : lookup_(std::move(dependencies.clients.lookup)), saved_(std::move(dependencies.clients.saved)),
      cacheLimit_(dependencies.cacheLimit), refreshInterval_(dependencies.refreshInterval), main_(dependencies.main),
      clock_(dependencies.clock) {}

std::map<std::string, TrackingLookupState> TrackingSession::states() const {
    std::map<std::string, TrackingLookupState> states;
    for (const auto& [id, entry] : states_) {
        states.emplace(id, entry.state);
    }
    return states;
}

std::set<std::string> TrackingSession::runningRequestIDs() const {
    std::set<std::string> ids;
    for (const auto& [id, task] : tasks_) {
        ids.insert(id);
    }
    return ids;
}

void TrackingSession::setOnEvent(EventHandler handler) {
    // An empty handler is replaced by one that does nothing, because emit calls it unchecked and
    // an empty std::function would throw.
    onEvent_ = handler ? std::move(handler) : [](TrackingSessionEvent) {};
}

// Reads the cached state and starts no lookup; text that names no request is passed on without a
// state.
std::optional<TrackingItemSnapshot> TrackingSession::querySnapshot(std::string_view text) const {
    return lookup_.snapshotForQuery(text, cachedState(lookup_.request(text)));
}

std::optional<TrackingItemSnapshot> TrackingSession::packageSnapshot(const SavedTrackingPackage& package) const {
    return lookup_.snapshotForPackage(package, cachedState(lookup_.requestForTrackingNumber(package.trackingNumber)));
}

std::vector<TrackingItemSnapshot> TrackingSession::savedSnapshots() const {
    std::vector<TrackingItemSnapshot> snapshots;
    for (const auto& package : savedPackages_) {
        if (auto snapshot = packageSnapshot(package)) {
            snapshots.push_back(std::move(*snapshot));
        }
    }
    return snapshots;
}

std::optional<SavedTrackingPackage> TrackingSession::savedPackageByID(std::string_view id) const {
    const auto found = std::find_if(savedPackages_.begin(), savedPackages_.end(),
                                    [id](const SavedTrackingPackage& package) { return package.id == id; });
    return found == savedPackages_.end() ? std::nullopt : std::optional(*found);
}

// Asks the store, whereas savedPackageByID searches the cached list; the two can differ until the
// next reload.
std::optional<SavedTrackingPackage> TrackingSession::savedPackageByTrackingNumber(std::string_view number) const {
    return saved_.packageForTrackingNumber(number);
}

void TrackingSession::setActiveQuery(const std::optional<TrackingQuery>& query, bool enabled) {
    assertMainThread();
    // Runs before activeRequest_ is replaced, since the id of the request being left is needed to
    // cancel its lookup.
    if (activeRequest_ && (!enabled || !query || query->id != activeRequest_->id) &&
        !savedRequestIDs().contains(activeRequest_->id)) {
        cancelTask(activeRequest_->id);
    }
    if (!enabled) {
        activeRequest_.reset();
        return;
    }
    activeRequest_ = query;
    if (query) {
        // Passes false, so a successful result is shown again however old it is; a failure that is
        // old enough is still retried.
        startLookupIfNeeded(*query, false);
    }
}

bool TrackingSession::reloadSavedPackages(bool enabled) {
    assertMainThread();
    auto packages = saved_.packages();
    const bool changed = packages != savedPackages_;
    if (changed) {
        savedPackages_ = std::move(packages);
    }
    // Refreshes even when the list is unchanged, because results age in the meantime.
    refreshSavedPackages(enabled);
    return changed;
}

void TrackingSession::refreshSavedPackages(bool enabled) {
    assertMainThread();
    if (!enabled) {
        return;
    }
    for (const auto& package : savedPackages_) {
        const auto query = lookup_.requestForTrackingNumber(package.trackingNumber);
        if (!query || tasks_.contains(query->id)) {
            continue;
        }
        const auto entry = states_.find(query->id);
        // A package without a state passes false here and is looked up all the same, since
        // startLookupIfNeeded starts a lookup for a new entry.
        startLookupIfNeeded(*query, entry != states_.end() && isStaleResult(entry->second));
    }
}

std::optional<SavedTrackingChange> TrackingSession::save(std::string_view trackingNumber,
                                                         const std::optional<std::string>& name) {
    assertMainThread();
    const auto query = lookup_.requestForTrackingNumber(trackingNumber);
    if (!query) {
        return std::nullopt;
    }
    // Stores the forms derived by the query, not the text as typed.
    auto change = saved_.save(query->trackingNumber, query->displayTrackingNumber, name);
    if (std::holds_alternative<SavedTrackingPackage>(change)) {
        rereadSavedPackages();
    }
    return change;
}

SavedTrackingChange TrackingSession::rename(std::string_view id, std::string_view name) {
    assertMainThread();
    auto change = saved_.rename(id, name);
    if (std::holds_alternative<SavedTrackingPackage>(change)) {
        rereadSavedPackages();
    }
    return change;
}

std::optional<SavedTrackingFailure> TrackingSession::remove(std::string_view id) {
    assertMainThread();
    const auto failure = saved_.remove(id);
    // Rereads after a failure too, unlike save and rename: noSuchPackage can mean that the cached
    // list is behind the store. A lookup still running for the removed package is not cancelled;
    // completeLookup discards its answer unless the request is active.
    rereadSavedPackages();
    return failure;
}

void TrackingSession::cancelAll() {
    assertMainThread();
    // The map is emptied before the first cancel, so code that runs in response finds no task. The
    // loading entries stay in states_, and a later activation or refresh starts them again.
    for (const auto& [id, task] : std::exchange(tasks_, {})) {
        task.token.cancel();
    }
    if (savedBatchRefresh_) {
        std::exchange(savedBatchRefresh_, std::nullopt)->cancel();
    }
    activeRequest_.reset();
}

std::optional<TrackingLookupState> TrackingSession::cachedState(const std::optional<TrackingQuery>& query) const {
    if (!query) {
        return std::nullopt;
    }
    const auto entry = states_.find(query->id);
    return entry == states_.end() ? std::nullopt : std::optional(entry->second.state);
}

std::set<std::string> TrackingSession::savedRequestIDs() const {
    std::set<std::string> ids;
    for (const auto& package : savedPackages_) {
        if (const auto query = lookup_.requestForTrackingNumber(package.trackingNumber)) {
            ids.insert(query->id);
        }
    }
    return ids;
}

// Age is measured on the monotonic clock, so setting the system time does not affect it. A failure
// stored 59 seconds ago stays; at 60 it is retried.
bool TrackingSession::isFailureToRetry(const Entry& entry) const {
    return std::holds_alternative<TrackingLookupFailed>(entry.state) &&
           clock_.monotonicNow() - entry.storedAt >= failedRetryDelay;
}

// Loading and failed entries are never stale. The age comes from the result's own trackedAt, which
// is wall time, and not from storedAt; with the default interval a result is stale from 300
// seconds on.
bool TrackingSession::isStaleResult(const Entry& entry) const {
    const auto* result = std::get_if<TrackingLookupResult>(&entry.state);
    return result != nullptr && clock_.wallNow() - result->trackedAt >= refreshInterval_;
}

// Makes sure the id has an entry, sets it back to loading if it is to be looked up again, and
// fetches only for a loading entry without a task. A loading entry whose lookup was cancelled
// therefore starts anew, while a finished or running one is left alone.
void TrackingSession::startLookupIfNeeded(const TrackingQuery& query, bool looksAgain) {
    auto [entry, inserted] = states_.try_emplace(query.id, Entry{TrackingLookupLoading{}, clock_.monotonicNow()});
    if (!inserted && (looksAgain || isFailureToRetry(entry->second))) {
        entry->second = Entry{TrackingLookupLoading{}, clock_.monotonicNow()};
    }
    if (!std::holds_alternative<TrackingLookupLoading>(entry->second.state) || tasks_.contains(query.id)) {
        return;
    }
    const Task task{.token = CancellationToken(), .number = nextTaskNumber_++};
    // Registered before the fetch, so that a completion finds its task even if it arrives during
    // the call.
    tasks_.insert_or_assign(query.id, task);
    lookup_.fetch(query, task.token,
                  weakFactory_.bind(&TrackingSession::completeLookup, query.id, task.number, task.token));
}

void TrackingSession::completeLookup(const std::string& id, std::uint64_t taskNumber, const CancellationToken& token,
                                     TrackingLookupState state) {
    assertMainThread();
    // A cancelled lookup may answer after a new one has started for the same id. If number 5 was
    // cancelled and 6 is running, the answer of 5 must not erase the task of 6.
    if (const auto task = tasks_.find(id); task != tasks_.end() && task->second.number == taskNumber) {
        tasks_.erase(task);
    }
    // Worked out now and not at the start, because the saved list and the active request may have
    // changed while the lookup ran.
    const bool isSaved = savedRequestIDs().contains(id);
    const bool isActive = activeRequest_ && activeRequest_->id == id;
    // A cancelled lookup answers only that it was cancelled: stored, that answer
    // would stay as the parcel's state. The entry keeps waiting for a lookup.
    if (token.isCancelled() || (!isSaved && !isActive)) {
        trimStates();
        return;
    }
    states_.insert_or_assign(id, Entry{std::move(state), clock_.monotonicNow()});
    trimStates();
    // A parcel that is both saved and active is reported at once as the active lookup, without the
    // batching delay.
    if (isSaved && !isActive) {
        scheduleSavedLookupsChanged();
    } else {
        emit(TrackingSessionEvent::activeLookupChanged);
    }
}

void TrackingSession::cancelTask(const std::string& id) {
    if (const auto task = tasks_.find(id); task != tasks_.end()) {
        // Copies the token, since erasing destroys the task that holds it. The task goes first, so
        // the id no longer counts as running when the cancellation takes effect.
        const auto token = task->second.token;
        tasks_.erase(task);
        token.cancel();
    }
}

// Drops unprotected entries in id order, not by age: with 50 entries and a limit of 48, the first
// two go. Running, active and saved ids are kept, so the map can stay above the limit.
void TrackingSession::trimStates() {
    if (static_cast<std::int64_t>(states_.size()) <= cacheLimit_) {
        return;
    }
    auto excess = static_cast<std::int64_t>(states_.size()) - cacheLimit_;
    const auto savedIDs = savedRequestIDs();
    std::vector<std::string> removable;
    for (const auto& [id, entry] : states_) {
        const bool isProtected =
            tasks_.contains(id) || (activeRequest_ && activeRequest_->id == id) || savedIDs.contains(id);
        // The excess is counted down for unprotected entries only. Ids are collected first because
        // erasing inside the loop would invalidate its iterator.
        if (!isProtected && excess-- > 0) {
            removable.push_back(id);
        }
    }
    for (const auto& id : removable) {
        states_.erase(id);
    }
}

// Each completion restarts the wait: lookups finishing at 0, 30 and 60 ms give one event at about
// 110 ms.
void TrackingSession::scheduleSavedLookupsChanged() {
    if (savedBatchRefresh_) {
        savedBatchRefresh_->cancel();
    }
    savedBatchRefresh_ = main_.postAfter(savedLookupsCoalescing, weakFactory_.bind([](TrackingSession& session) {
        // Cleared before the event, so that a handler which calls back into the session finds no
        // pending batch.
        session.savedBatchRefresh_.reset();
        session.emit(TrackingSessionEvent::savedLookupsChanged);
    }));
}

void TrackingSession::rereadSavedPackages() {
    if (auto packages = saved_.packages(); packages != savedPackages_) {
        savedPackages_ = std::move(packages);
    }
    // Refreshes without an enabled flag, so a package just saved is looked up right away.
    refreshSavedPackages(true);
}

void TrackingSession::emit(TrackingSessionEvent event) const {
    const auto handler = onEvent_; // the handler may replace itself
    handler(event);
}

} // namespace kestrovane
