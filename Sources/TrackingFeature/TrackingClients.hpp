#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "TrackingFeature/SavedTrackingPackage.hpp"
#include "TrackingFeature/TrackingValues.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

// How the lookup reaches the carrier. All but `fetch` are pure and answer at once
// on the main thread; `fetch` calls its completion exactly once, with a failed
// state for every error, also after cancellation.
struct TrackingLookupClient {
    using FetchCompletion = OnceCallable<void(TrackingLookupState)>;

    std::function<std::optional<TrackingQuery>(std::string_view text)> request;
    std::function<std::optional<TrackingQuery>(std::string_view text)> requestForTrackingNumber;
    std::function<std::optional<TrackingItemSnapshot>(std::string_view text,
                                                      const std::optional<TrackingLookupState>& state)>
        snapshotForQuery;
    std::function<std::optional<TrackingItemSnapshot>(const SavedTrackingPackage& package,
                                                      const std::optional<TrackingLookupState>& state)>
        snapshotForPackage;
    std::function<void(const TrackingQuery& query, CancellationToken token, FetchCompletion completion)> fetch;
};

// Why a change to the saved packages did not happen.
enum class SavedTrackingFailure {
    noSuchPackage,
    // The store could not take the new list; what was saved before is unchanged.
    writeFailed,
};

using SavedTrackingChange = std::variant<SavedTrackingPackage, SavedTrackingFailure>;

// The saved packages, read afresh on every call; called on the main thread.
struct SavedTrackingClient {
    std::function<std::vector<SavedTrackingPackage>()> packages;
    std::function<std::optional<SavedTrackingPackage>(std::string_view trackingNumber)> packageForTrackingNumber;
    std::function<SavedTrackingChange(std::string_view trackingNumber, std::string_view displayTrackingNumber,
                                      const std::optional<std::string>& name)>
        save;
    std::function<SavedTrackingChange(std::string_view id, std::string_view name)> rename;
    // None when the list was written.
    std::function<std::optional<SavedTrackingFailure>(std::string_view id)> remove;
};

struct TrackingClients {
    TrackingLookupClient lookup;
    SavedTrackingClient saved;
};

} // namespace kestrovane
