/*
 * Defines the plain values used to track a number: the query, the events and status a lookup
 * gives, and the snapshot that joins those details with the item they belong to. Progress is held
 * in variants whose first case is a loading type, so a default-constructed state reads as loading.
 * The structs own their strings and lists and carry no behaviour beyond comparison. Each one
 * compares member by member and has a std::hash over those same members, so it can serve as a key
 * in unordered containers.
 */
#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "TrackingFeature/SavedTrackingPackage.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// One recognised tracking number.
struct TrackingQuery {
    std::string id; // "tracking:" followed by the number's request key
    std::string trackingNumber;
    std::string displayTrackingNumber;

    bool operator==(const TrackingQuery&) const = default;
};

// A new case here also needs a spelling in name() and trackingStatusNamed(); name() gives
// "notFound" for anything but found.
enum class TrackingStatus { found, notFound };

// The view points at a string literal, so it stays valid for the whole run of the program.
[[nodiscard]] std::string_view name(TrackingStatus status);
// None for any text but the exact case names.
[[nodiscard]] std::optional<TrackingStatus> trackingStatusNamed(std::string_view text);

struct TrackingEvent {
    std::string date;
    std::string location;
    std::string status;
    std::string description;

    bool operator==(const TrackingEvent&) const = default;
};

// A lookup that ran to its end, whether or not the number was found: notFound is an answer, while
// an error is a TrackingLookupFailed.
struct TrackingLookupResult {
    std::string trackingNumber;
    TrackingStatus status = TrackingStatus::notFound;
    std::vector<TrackingEvent> events;
    // Takes part in equality, so two lookups with the same events but different times are
    // different values.
    WallTime trackedAt;

    bool operator==(const TrackingLookupResult&) const = default;
};

struct TrackingLookupLoading {
    bool operator==(const TrackingLookupLoading&) const = default;
};
struct TrackingLookupFailed {
    std::string message;
    bool operator==(const TrackingLookupFailed&) const = default;
};
using TrackingLookupState = std::variant<TrackingLookupLoading, TrackingLookupResult, TrackingLookupFailed>;

struct TrackingSnapshotLoading {
    bool operator==(const TrackingSnapshotLoading&) const = default;
};
// Carries no data, unlike TrackingLookupResult: the details sit in TrackingSnapshot beside the
// state.
struct TrackingSnapshotAvailable {
    bool operator==(const TrackingSnapshotAvailable&) const = default;
};
struct TrackingSnapshotFailed {
    std::string message;
    bool operator==(const TrackingSnapshotFailed&) const = default;
};
using TrackingSnapshotState = std::variant<TrackingSnapshotLoading, TrackingSnapshotAvailable, TrackingSnapshotFailed>;

// The details and the state are separate members, so a snapshot can still hold events and a status
// while its state is loading or failed. Read `state` to learn which case applies; `status` alone
// cannot tell, as it starts as notFound before anything is known.
struct TrackingSnapshot {
    std::string trackingNumber;
    std::string providerName;
    TrackingStatus status = TrackingStatus::notFound;
    std::string statusText;
    std::optional<std::string> latestStatus;
    std::vector<TrackingEvent> events;
    // Empty when there is no time to give, where TrackingLookupResult has to hold one.
    std::optional<WallTime> trackedAt;
    TrackingSnapshotState state;

    bool operator==(const TrackingSnapshot&) const = default;
};

using TrackingItemSource = std::variant<TrackingQuery, SavedTrackingPackage>;

struct TrackingItemSnapshot {
    // A default-constructed source holds an empty TrackingQuery, the variant's first case.
    TrackingItemSource source;
    TrackingSnapshot tracking;

    bool operator==(const TrackingItemSnapshot&) const = default;
};

} // namespace kestrovane

// Equal values hash alike, field by field in declaration order.
template <> struct std::hash<kestrovane::TrackingQuery> {
    // A member added to the struct joins operator== by itself but has to be added to the hash by
    // hand. Hashing something that equality ignores would break the rule that equal values hash
    // alike.
    std::size_t operator()(const kestrovane::TrackingQuery& value) const noexcept {
        return kestrovane::hashing::of(value.id, value.trackingNumber, value.displayTrackingNumber);
    }
};

// Stands before the hashes of the types that hold events, since a specialisation must be declared
// before the first use that would instantiate it.
template <> struct std::hash<kestrovane::TrackingEvent> {
    std::size_t operator()(const kestrovane::TrackingEvent& value) const noexcept {
        return kestrovane::hashing::of(value.date, value.location, value.status, value.description);
    }
};

template <> struct std::hash<kestrovane::TrackingLookupResult> {
    std::size_t operator()(const kestrovane::TrackingLookupResult& value) const noexcept {
        return kestrovane::hashing::of(value.trackingNumber, value.status, value.events, value.trackedAt);
    }
};

template <> struct std::hash<kestrovane::TrackingLookupLoading> {
    // All values of an empty type are equal, so one constant meets the hash contract. The
    // specialisation is still needed: std::hash of a variant is enabled only when each alternative
    // has a hash.
    std::size_t operator()(const kestrovane::TrackingLookupLoading&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::TrackingLookupFailed> {
    std::size_t operator()(const kestrovane::TrackingLookupFailed& value) const noexcept {
        return kestrovane::hashing::of(value.message);
    }
};

template <> struct std::hash<kestrovane::TrackingSnapshotLoading> {
    std::size_t operator()(const kestrovane::TrackingSnapshotLoading&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::TrackingSnapshotAvailable> {
    std::size_t operator()(const kestrovane::TrackingSnapshotAvailable&) const noexcept { return 0; }
};

template <> struct std::hash<kestrovane::TrackingSnapshotFailed> {
    std::size_t operator()(const kestrovane::TrackingSnapshotFailed& value) const noexcept {
        return kestrovane::hashing::of(value.message);
    }
};

template <> struct std::hash<kestrovane::TrackingSnapshot> {
    std::size_t operator()(const kestrovane::TrackingSnapshot& value) const noexcept {
        return kestrovane::hashing::of(value.trackingNumber, value.providerName, value.status, value.statusText,
                                       value.latestStatus, value.events, value.trackedAt, value.state);
    }
};

template <> struct std::hash<kestrovane::TrackingItemSnapshot> {
    std::size_t operator()(const kestrovane::TrackingItemSnapshot& value) const noexcept {
        return kestrovane::hashing::of(value.source, value.tracking);
    }
};
