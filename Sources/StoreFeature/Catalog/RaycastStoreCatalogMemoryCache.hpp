#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace kestrovane {

struct RaycastStoreCatalogIndex;

// One state of the cache file: a missing file, a folder in its place and a
// failed read all give the signature of a missing file.
struct RaycastStoreCatalogSignature {
    bool exists = false; // a regular file
    std::optional<WallTime> modifiedAt{};
    std::optional<std::int64_t> fileSize{};

    [[nodiscard]] static RaycastStoreCatalogSignature of(const std::filesystem::path& cacheFile);

    bool operator==(const RaycastStoreCatalogSignature&) const = default;
};

// The decoded catalogue with the signature of the cache file it matches; shared
// by every copy of the repository and safe to use from any thread.
class RaycastStoreCatalogMemoryCache {
public:
    using Catalog = std::shared_ptr<const RaycastStoreCatalogIndex>;

    // The stored catalogue when its signature equals `signature`, else null.
    [[nodiscard]] Catalog catalog(const RaycastStoreCatalogSignature& signature) const;
    void store(Catalog catalog, const RaycastStoreCatalogSignature& signature);

private:
    struct Value {
        RaycastStoreCatalogSignature signature;
        Catalog catalog;
    };

    mutable std::mutex lock_;
    std::optional<Value> value_;
};

} // namespace kestrovane
