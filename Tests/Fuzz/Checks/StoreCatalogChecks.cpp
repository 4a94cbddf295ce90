#include "FuzzChecks.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogCache.hpp"
#include "StoreFeature/Catalog/RaycastStoreManifest.hpp"

namespace kestrovane::fuzz {

// The input is read both as "catalog-cache.json" and as an extension's
// "package.json"; a cache that decodes is written and read back.
void checkStoreCatalogFiles(Input input) {
    try {
        (void)RaycastStoreManifest::decoded(text(input)).storeExtension("fuzz");
    } catch (const JsonDecodingError&) {
    }
    RaycastStoreCatalogCache first;
    try {
        first = RaycastStoreCatalogCache::decoded(text(input));
    } catch (const JsonDecodingError&) {
        return; // not a cache file: treated as absent
    }
    const auto written = first.encoded();
    require(RaycastStoreCatalogCache::decoded(written) == first, "a written catalogue cache reads back equal");
    require(RaycastStoreCatalogCache::decoded(written).encoded() == written,
            "a catalogue cache is written the same way twice");
}

} // namespace kestrovane::fuzz
