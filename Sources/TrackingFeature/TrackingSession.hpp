#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "TrackingFeature/TrackingClients.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

enum class TrackingSessionEvent {
    activeLookupChanged, // the lookup of the active request finished
    savedLookupsChanged, // lookups of saved packages finished (coalesced)
};

// What the launcher knows of parcel lookups: the typed query, the saved packages,
// one lookup state per request id and at most one running lookup per id. Saved
// packages are looked up again when their result is old; finished saved lookups
// are reported together. Main thread only.
class TrackingSession {
public:
    using EventHandler = std::function<void(TrackingSessionEvent event)>;
    using Seconds = std::chrono::duration<double>;

    // Saved lookups finishing closer together than this give one event.
    static constexpr std::chrono::milliseconds savedLookupsCoalescing{50};
    // A failed lookup is tried again at its next activation or refresh once this old.
    static constexpr std::chrono::seconds failedRetryDelay{60};

    struct Dependencies {
        TrackingClients clients;
        std::int64_t cacheLimit = 48;
        Seconds refreshInterval{300.0};
        MainExecutor& main;
        const Clock& clock;
    };

    explicit TrackingSession(Dependencies dependencies);
    TrackingSession(const TrackingSession&) = delete;
    TrackingSession& operator=(const TrackingSession&) = delete;

    [[nodiscard]] const TrackingLookupClient& lookup() const { return lookup_; }
    [[nodiscard]] const std::optional<TrackingQuery>& activeRequest() const { return activeRequest_; }
    [[nodiscard]] std::map<std::string, TrackingLookupState> states() const;
    [[nodiscard]] const std::vector<SavedTrackingPackage>& savedPackages() const { return savedPackages_; }
    [[nodiscard]] std::set<std::string> runningRequestIDs() const;
    void setOnEvent(EventHandler handler);

    [[nodiscard]] std::optional<TrackingItemSnapshot> querySnapshot(std::string_view text) const;
    [[nodiscard]] std::optional<TrackingItemSnapshot> packageSnapshot(const SavedTrackingPackage& package) const;
    [[nodiscard]] std::vector<TrackingItemSnapshot> savedSnapshots() const;
    [[nodiscard]] std::optional<SavedTrackingPackage> savedPackageByID(std::string_view id) const;
    [[nodiscard]] std::optional<SavedTrackingPackage> savedPackageByTrackingNumber(std::string_view number) const;

    // `enabled` is false outside the launcher's root list: the active request is
    // cleared. Leaving a request cancels its lookup unless the number is saved.
    void setActiveQuery(const std::optional<TrackingQuery>& query, bool enabled);
    // Re-reads the store, then refreshes; whether the saved list changed.
    bool reloadSavedPackages(bool enabled);
    // Looks up each saved package that has no state, an old result, an old
    // failure, or a wanted lookup that is not running.
    void refreshSavedPackages(bool enabled);

    // None when the text names no valid number; the store's answer otherwise.
    [[nodiscard]] std::optional<SavedTrackingChange> save(std::string_view trackingNumber,
                                                          const std::optional<std::string>& name);
    [[nodiscard]] SavedTrackingChange rename(std::string_view id, std::string_view name);
    // None when the list was written.
    std::optional<SavedTrackingFailure> remove(std::string_view id);

    // Cancels every lookup and the pending saved event; the active request becomes none.
    void cancelAll();

private:
    struct Entry {
        TrackingLookupState state;
        MonotonicTime storedAt;
    };
    struct Task {
        CancellationToken token;
        std::uint64_t number = 0; // tells a lookup from a later one of the same id
    };

    [[nodiscard]] std::optional<TrackingLookupState> cachedState(const std::optional<TrackingQuery>& query) const;
    [[nodiscard]] std::set<std::string> savedRequestIDs() const;
    [[nodiscard]] bool isFailureToRetry(const Entry& entry) const;
    [[nodiscard]] bool isStaleResult(const Entry& entry) const;
    void startLookupIfNeeded(const TrackingQuery& query, bool looksAgain);
    void completeLookup(const std::string& id, std::uint64_t taskNumber, const CancellationToken& token,
                        TrackingLookupState state);
    void cancelTask(const std::string& id);
    void trimStates();
    void scheduleSavedLookupsChanged();
    void rereadSavedPackages();
    void emit(TrackingSessionEvent event) const;

    TrackingLookupClient lookup_;
    SavedTrackingClient saved_;
    std::int64_t cacheLimit_;
    Seconds refreshInterval_;
    MainExecutor& main_;
    const Clock& clock_;
    std::map<std::string, Task> tasks_;
    std::optional<CancellationToken> savedBatchRefresh_;
    std::optional<TrackingQuery> activeRequest_;
    std::map<std::string, Entry> states_;
    std::vector<SavedTrackingPackage> savedPackages_;
    std::uint64_t nextTaskNumber_ = 0;
    EventHandler onEvent_ = [](TrackingSessionEvent) {};
    WeakReferenceFactory<TrackingSession> weakFactory_{*this};
};

} // namespace kestrovane
