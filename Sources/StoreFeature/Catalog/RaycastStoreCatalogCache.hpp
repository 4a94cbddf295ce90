#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

inline constexpr std::string_view raycastStoreCatalogCacheFileName = "catalog-cache.json";

// The content of "catalog-cache.json": the scanned catalogue in catalogue order.
struct RaycastStoreCatalogCache {
    static constexpr std::int64_t currentVersion = 1;

    std::int64_t version = currentVersion;
    WallTime generatedAt{}; // when the catalogue was read from upstream: its age decides an update
    std::vector<RaycastStoreExtension> extensions{};

    bool operator==(const RaycastStoreCatalogCache&) const = default;

    // Pretty-printed, keys sorted at every level, "/" unescaped, the date in UTC
    // whole seconds.
    [[nodiscard]] std::string encoded() const;
    // Throws JsonDecodingError when the text is not the record, in whole; a date
    // with a fraction of a second is not one.
    [[nodiscard]] static RaycastStoreCatalogCache decoded(std::string_view fileText);
};

} // namespace kestrovane
