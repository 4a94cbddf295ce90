/*
 * Holds at most one decoded catalogue, together with the state of the cache file it belongs to. A
 * lookup with a different signature gives null, and storing replaces the former pair as a whole
 * under the lock.
 */
#include "StoreFeature/Catalog/RaycastStoreCatalogMemoryCache.hpp"

namespace kestrovane {

RaycastStoreCatalogSignature RaycastStoreCatalogSignature::of(const std::filesystem::path& cacheFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(cacheFile, error)) {
        return {};
    }
    const auto modified = std::filesystem::last_write_time(cacheFile, error);
    if (error) {
        return {};
    }
    const auto size = std::filesystem::file_size(cacheFile, error);
    if (error) {
        return {};
    }
    // The file clock may have its own epoch, so the time is converted to system time before it is
    // cut to the precision of WallTime.
    return {.exists = true,
            .modifiedAt = std::chrono::time_point_cast<WallTime::duration>(std::chrono::file_clock::to_sys(modified)),
            .fileSize = static_cast<std::int64_t>(size)};
}

RaycastStoreCatalogMemoryCache::Catalog
RaycastStoreCatalogMemoryCache::catalog(const RaycastStoreCatalogSignature& signature) const {
    std::lock_guard lock(lock_);
    if (value_ && value_->signature == signature) {
        // The caller gets shared ownership, so its catalogue stays alive after a later store().
        return value_->catalog;
    }
    return nullptr;
}

void RaycastStoreCatalogMemoryCache::store(Catalog catalog, const RaycastStoreCatalogSignature& signature) {
    std::lock_guard lock(lock_);
    value_ = Value{signature, std::move(catalog)};
}

} // namespace kestrovane
