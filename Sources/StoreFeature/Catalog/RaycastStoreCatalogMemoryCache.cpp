#include "StoreFeature/Catalog/RaycastStoreCatalogMemoryCache.hpp"

#include <sys/stat.h>

namespace kestrovane {

RaycastStoreCatalogSignature RaycastStoreCatalogSignature::of(const std::filesystem::path& cacheFile) {
    struct stat status {};
    if (::stat(cacheFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    const auto modified =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return {.exists = true,
            .modifiedAt = WallTime(std::chrono::duration_cast<WallTime::duration>(modified)),
            .fileSize = static_cast<std::int64_t>(status.st_size)};
}

RaycastStoreCatalogMemoryCache::Catalog
RaycastStoreCatalogMemoryCache::catalog(const RaycastStoreCatalogSignature& signature) const {
    std::lock_guard lock(lock_);
    if (value_ && value_->signature == signature) {
        return value_->catalog;
    }
    return nullptr;
}

void RaycastStoreCatalogMemoryCache::store(Catalog catalog, const RaycastStoreCatalogSignature& signature) {
    std::lock_guard lock(lock_);
    value_ = Value{signature, std::move(catalog)};
}

} // namespace kestrovane
