/*
 * Builds the empty-catalogue error, with the path in its message and as a separate value.
 */
#include "StoreFeature/Catalog/RaycastStoreError.hpp"

namespace kestrovane {

RaycastStoreError RaycastStoreError::emptyCatalog(const std::string& path) {
    return {Kind::emptyCatalog, "Raycast Store cache did not contain any extension manifests at " + path, path};
}

} // namespace kestrovane
