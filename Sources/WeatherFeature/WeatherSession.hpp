#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "WeatherFeature/WeatherLookupClient.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace kestrovane {

// A lookup of the active query finished and its state was stored.
struct WeatherActiveLookupChanged {
    std::string requestID;
    WeatherLookupState state;
    bool operator==(const WeatherActiveLookupChanged&) const = default;
};
// A lookup finished after its query stopped being active; its state was dropped.
struct WeatherStaleCompletionIgnored {
    std::string requestID;
    bool operator==(const WeatherStaleCompletionIgnored&) const = default;
};
using WeatherSessionEvent = std::variant<WeatherActiveLookupChanged, WeatherStaleCompletionIgnored>;

// The lookup state of every weather query typed recently, keyed by query id: at
// most one lookup per id, follows the active query, and reports finished lookups.
// Old answers are looked up again when their query is next activated. Main thread only.
class WeatherSession {
public:
    using EventHandler = std::function<void(const WeatherSessionEvent& event)>;

    // A loaded answer older than this is refreshed; the old card stays meanwhile.
    static constexpr std::chrono::minutes loadedLifetime{15};
    // A failed lookup is retried once its failure is this old.
    static constexpr std::chrono::seconds failedRetryDelay{60};

    WeatherSession(std::int64_t cacheLimit, WeatherLookupClient::Fetch fetch, const Clock& clock);
    WeatherSession(const WeatherSession&) = delete;
    WeatherSession& operator=(const WeatherSession&) = delete;

    // Makes the query (or none) the active one and starts its lookup when it has
    // no state yet, is still loading without a lookup, or its state is old. Leaving
    // a query cancels its lookup; no query cancels every lookup.
    void setActiveQuery(const std::optional<WeatherQuery>& query);

    // The cached state of the query's id; none when absent or never activated.
    [[nodiscard]] std::optional<WeatherLookupState> state(const std::optional<WeatherQuery>& query) const;

    // Cancels every running lookup; the active query and cached states stay.
    void cancelAll();

    [[nodiscard]] const std::optional<WeatherQuery>& activeRequest() const { return activeRequest_; }
    [[nodiscard]] std::map<std::string, WeatherLookupState> states() const;
    [[nodiscard]] std::set<std::string> pendingRequestIDs() const;

    void setOnEvent(EventHandler handler);

private:
    struct Entry {
        WeatherLookupState state;
        MonotonicTime storedAt;
    };
    struct Task {
        CancellationToken token;
        std::uint64_t number = 0; // tells a lookup from a later one of the same id
    };

    [[nodiscard]] bool needsLookup(const Entry& entry) const;
    void startLookup(const WeatherQuery& query);
    void complete(const std::string& requestID, std::uint64_t taskNumber, const CancellationToken& token,
                  WeatherLookupState state);
    void removeTask(const std::string& requestID, std::uint64_t taskNumber);
    void trimCache();
    void report(const WeatherSessionEvent& event) const;

    std::int64_t cacheLimit_;
    WeatherLookupClient::Fetch fetch_;
    const Clock& clock_;
    std::map<std::string, Task> tasks_;
    std::optional<WeatherQuery> activeRequest_;
    std::map<std::string, Entry> states_;
    std::uint64_t nextTaskNumber_ = 0;
    EventHandler onEvent_ = [](const WeatherSessionEvent&) {};
    WeakReferenceFactory<WeatherSession> weakFactory_{*this};
};

} // namespace kestrovane
