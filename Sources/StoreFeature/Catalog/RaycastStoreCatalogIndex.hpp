#pragma once

#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrovane {

// One extension made ready for search: every text lower-cased and in NFC once,
// when the catalogue is loaded, so a query only compares.
struct RaycastStoreSearchEntry {
    RaycastStoreExtension item{};
    std::string title{};
    std::vector<std::string> titleWords{}; // split at every character that is no letter or number
    std::string packageName{};
    std::string slug{};
    std::string description{};
    std::string author{}; // empty without an author
    std::unordered_set<std::string> categories{};
    std::unordered_set<std::string> keywords{};

    explicit RaycastStoreSearchEntry(RaycastStoreExtension extension);

    // 1000 the title, package name or slug; 850 a prefix of one; 720 a title
    // word's prefix; 650 a keyword or category; 520 inside one; 300 inside the
    // description or author; 250 inside the title, package name or slug; none
    // otherwise. `word` is lower-cased, in NFC and not empty.
    [[nodiscard]] std::optional<int> score(std::string_view word) const;

    bool operator==(const RaycastStoreSearchEntry&) const = default;
};

// The search-ready catalogue: entry i is built from extension i, in catalogue order.
struct RaycastStoreCatalogIndex {
    std::vector<RaycastStoreExtension> extensions{};
    std::vector<RaycastStoreSearchEntry> searchEntries{};

    explicit RaycastStoreCatalogIndex(std::vector<RaycastStoreExtension> catalogue);

    bool operator==(const RaycastStoreCatalogIndex&) const = default;
};

// The extensions matching every word of `query`, best total score first, equal
// totals by title as a file manager sorts names, then in catalogue order. A
// query without words gives the whole catalogue in catalogue order.
[[nodiscard]] std::vector<RaycastStoreExtension> searchExtensions(std::string_view query,
                                                                  const RaycastStoreCatalogIndex& index);

// The part of `count` results a page shows: from `offset` clamped to 0 … count,
// at most `limit` of them (none for a limit of 0 or less).
struct RaycastStorePageWindow {
    int start = 0;
    int end = 0;

    [[nodiscard]] static RaycastStorePageWindow of(int count, int offset, int limit);

    bool operator==(const RaycastStorePageWindow&) const = default;
};

} // namespace kestrovane
