#pragma once

#include "KestrovaneShared/Clock.hpp"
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

enum class TrackingStatus { found, notFound };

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

struct TrackingLookupResult {
    std::string trackingNumber;
    TrackingStatus status = TrackingStatus::notFound;
    std::vector<TrackingEvent> events;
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
struct TrackingSnapshotAvailable {
    bool operator==(const TrackingSnapshotAvailable&) const = default;
};
struct TrackingSnapshotFailed {
    std::string message;
    bool operator==(const TrackingSnapshotFailed&) const = default;
};
using TrackingSnapshotState = std::variant<TrackingSnapshotLoading, TrackingSnapshotAvailable, TrackingSnapshotFailed>;

struct TrackingSnapshot {
    std::string trackingNumber;
    std::string providerName;
    TrackingStatus status = TrackingStatus::notFound;
    std::string statusText;
    std::optional<std::string> latestStatus;
    std::vector<TrackingEvent> events;
    std::optional<WallTime> trackedAt;
    TrackingSnapshotState state;

    bool operator==(const TrackingSnapshot&) const = default;
};

using TrackingItemSource = std::variant<TrackingQuery, SavedTrackingPackage>;

struct TrackingItemSnapshot {
    TrackingItemSource source;
    TrackingSnapshot tracking;

    bool operator==(const TrackingItemSnapshot&) const = default;
};

} // namespace kestrovane
