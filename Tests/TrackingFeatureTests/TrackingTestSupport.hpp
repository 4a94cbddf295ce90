#pragma once

#include "TrackingFeature/TrackingClients.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane::tracking_test {

// A card snapshot that shows the state plainly: enough to tell the states apart.
inline TrackingSnapshot snapshotFor(const std::string& number, const std::optional<TrackingLookupState>& state) {
    TrackingSnapshot snapshot;
    snapshot.trackingNumber = number;
    snapshot.providerName = "Correo Argentino";
    // Text for both a missing state and a running lookup; the branches below replace it once there
    // is an answer.
    snapshot.statusText = "Buscando...";
    if (!state || std::holds_alternative<TrackingLookupLoading>(*state)) {
        snapshot.state = TrackingSnapshotLoading{};
    } else if (const auto* failed = std::get_if<TrackingLookupFailed>(&*state)) {
        snapshot.statusText = "No disponible";
        snapshot.state = TrackingSnapshotFailed{failed->message};
    } else {
        const auto& result = std::get<TrackingLookupResult>(*state);
        snapshot.status = result.status;
        snapshot.statusText = result.status == TrackingStatus::found ? "En camino" : "Sin resultados";
        // The first event counts as the latest, so tests must pass events newest first. Without
        // events the value stays absent, not an empty string.
        snapshot.latestStatus = result.events.empty() ? std::nullopt : std::optional(result.events.front().status);
        snapshot.events = result.events;
        snapshot.trackedAt = result.trackedAt;
        snapshot.state = TrackingSnapshotAvailable{};
    }
    return snapshot;
}

// Parser-backed recognition, lookups held until the test completes them, and an
// in-memory store whose writes can be made to fail.
struct FakeTrackingClients {
    // One lookup waiting for its answer. The token is kept so that a test can see whether the
    // session has cancelled it.
    struct Fetch {
        TrackingQuery query;
        CancellationToken token;
        TrackingLookupClient::FetchCompletion completion;
    };
    struct Shared {
        std::vector<Fetch> fetches;
        std::vector<SavedTrackingPackage> packages;
        // When true, save, rename and remove report writeFailed and leave the list unchanged.
        // Reading still works, and so does savePackage, which does not look at it.
        bool writesFail = false;
        // Gives both dates of a new package. It does not follow a clock, so it stays the same
        // until a test sets it.
        WallTime now{};
    };
    // Shared ownership keeps the state alive for the functions from clients() even after the fake
    // is gone, and a copied fake works on the same state.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    // The method is const, but the state behind the pointer is not, so callers can change the
    // list.
    [[nodiscard]] std::vector<Fetch>& fetches() const { return shared->fetches; }

    // Completes the oldest lookup of the number still waiting.
    void complete(const std::string& id, TrackingLookupState state) const {
        // The id must belong to a waiting lookup, because the search result is used directly.
        // Entries are in starting order, so with two for one id the older is answered first.
        auto& fetches = shared->fetches;
        const auto found =
            std::find_if(fetches.begin(), fetches.end(), [&](const Fetch& f) { return f.query.id == id; });
        // The completion is moved out and the entry erased before the call, because the completion
        // may start another fetch, which would change this vector while the entry is in use.
        auto completion = std::move(found->completion);
        fetches.erase(found);
        completion(std::move(state));
    }

    // Appends directly to the stored list, with no check for duplicates. A session sees the
    // package only after it reloads. The display number is the plain number, without dashes.
    void savePackage(const std::string& id, const std::string& number, std::optional<std::string> name = {}) const {
        shared->packages.push_back({.id = id,
                                    .provider = "correo-argentino",
                                    .trackingNumber = number,
                                    .displayTrackingNumber = number,
                                    .name = std::move(name),
                                    .createdAt = shared->now,
                                    .updatedAt = shared->now});
    }

    [[nodiscard]] TrackingClients clients() const {
        // The functions below capture this pointer by value rather than the fake itself, so they
        // don't depend on the fake's lifetime.
        const auto state = shared;
        TrackingLookupClient lookup{
            .request = [](std::string_view text) { return TrackingNumberParser::request(text); },
            .requestForTrackingNumber =
                [](std::string_view text) { return TrackingNumberParser::requestForTrackingNumber(text); },
            .snapshotForQuery =
                [](std::string_view text, const std::optional<TrackingLookupState>& lookupState) {
                    // Uses the stricter recognition, so nine digits alone give no item here.
                    const auto query = TrackingNumberParser::request(text);
                    return query ? std::optional(
                                       TrackingItemSnapshot{*query, snapshotFor(query->trackingNumber, lookupState)})
                                 : std::nullopt;
                },
            .snapshotForPackage =
                [](const SavedTrackingPackage& package, const std::optional<TrackingLookupState>& lookupState) {
                    // Uses the bare-number recognition instead, so a saved package whose number is
                    // only nine digits still gets an item.
                    return TrackingNumberParser::requestForTrackingNumber(package.trackingNumber)
                               ? std::optional(
                                     TrackingItemSnapshot{package, snapshotFor(package.trackingNumber, lookupState)})
                               : std::nullopt;
                },
            .fetch =
                [state](const TrackingQuery& query, CancellationToken token,
                        TrackingLookupClient::FetchCompletion completion) {
                    // Nothing is answered here, so the completion cannot run inside the call that
                    // started the lookup.
                    state->fetches.push_back({query, std::move(token), std::move(completion)});
                },
        };
        // Returns an iterator into the shared list, which is good only until the list is next
        // changed.
        const auto find = [state](std::string_view id) {
            return std::find_if(state->packages.begin(), state->packages.end(),
                                [id](const SavedTrackingPackage& package) { return package.id == id; });
        };
        SavedTrackingClient saved{
            .packages = [state] { return state->packages; },
            .packageForTrackingNumber = [state](std::string_view number) -> std::optional<SavedTrackingPackage> {
                for (const auto& package : state->packages) {
                    // Compares the text exactly. Spellings with dashes or lower case are not
                    // normalized here, so callers must pass the number in its stored form.
                    if (package.trackingNumber == number) {
                        return package;
                    }
                }
                return std::nullopt;
            },
            .save = [state](std::string_view number, std::string_view display,
                            const std::optional<std::string>& name) -> SavedTrackingChange {
                // Checked before the old entry is erased, so a failed save leaves the list as it
                // was.
                if (state->writesFail) {
                    return SavedTrackingFailure::writeFailed;
                }
                // Drops an earlier entry for the number, so saving twice leaves one package,
                // placed first. Its id becomes "id-" plus the number, even if savePackage had
                // given it another, and its creation date starts anew.
                std::erase_if(state->packages,
                              [number](const auto& package) { return package.trackingNumber == number; });
                SavedTrackingPackage package{.id = "id-" + std::string(number),
                                             .provider = "correo-argentino",
                                             .trackingNumber = std::string(number),
                                             .displayTrackingNumber = std::string(display),
                                             .name = name,
                                             .createdAt = state->now,
                                             .updatedAt = state->now};
                state->packages.insert(state->packages.begin(), package);
                return package;
            },
            .rename = [state, find](std::string_view id, std::string_view name) -> SavedTrackingChange {
                const auto found = find(id);
                // The id is checked before the write failure, so an unknown id reports
                // noSuchPackage in either case.
                if (found == state->packages.end()) {
                    return SavedTrackingFailure::noSuchPackage;
                }
                if (state->writesFail) {
                    return SavedTrackingFailure::writeFailed;
                }
                // The name is stored as given, without trimming, and updatedAt does not move.
                found->name = std::string(name);
                return *found;
            },
            .remove = [state](std::string_view id) -> std::optional<SavedTrackingFailure> {
                if (state->writesFail) {
                    return SavedTrackingFailure::writeFailed;
                }
                // An unknown id erases nothing and still counts as success.
                std::erase_if(state->packages, [id](const auto& package) { return package.id == id; });
                return std::nullopt;
            },
        };
        return {.lookup = std::move(lookup), .saved = std::move(saved)};
    }
};

// Builds an answer whose status is found even when there are no events. The caller gives
// trackedAt, normally the test clock's current time, so that the age of the result can be
// controlled.
inline TrackingLookupResult result(const std::string& number, WallTime trackedAt,
                                   std::vector<TrackingEvent> events = {}) {
    return {
        .trackingNumber = number, .status = TrackingStatus::found, .events = std::move(events), .trackedAt = trackedAt};
}

} // namespace kestrovane::tracking_test
