#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace kestrovane {

// A parcel the user saved, identified by `id`.
struct SavedTrackingPackage {
    std::string id;
    std::string provider;
    std::string trackingNumber;
    std::string displayTrackingNumber;
    std::optional<std::string> name;
    WallTime createdAt;
    WallTime updatedAt;

    // The trimmed name when one is left, else the display number.
    [[nodiscard]] std::string displayName() const;

    bool operator==(const SavedTrackingPackage&) const = default;
};

// Compact JSON with the keys in field order, dates as seconds since 2001, "name"
// only when present.
[[nodiscard]] std::string encodedSavedTrackingPackage(const SavedTrackingPackage& package);

// Throws JsonDecodingError for a missing or mistyped key; keys may come in any order.
[[nodiscard]] SavedTrackingPackage decodedSavedTrackingPackage(const nlohmann::json& object);

} // namespace kestrovane

template <> struct std::hash<kestrovane::SavedTrackingPackage> {
    std::size_t operator()(const kestrovane::SavedTrackingPackage& value) const noexcept {
        return kestrovane::hashing::of(value.id, value.provider, value.trackingNumber, value.displayTrackingNumber,
                                       value.name, value.createdAt, value.updatedAt);
    }
};
