#include "StoreFeature/Import/RaycastImportHosts.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::raycast_hosts {

bool isSite(std::string_view host, std::string_view site) {
    const auto lowered = text::lowercased(host);
    // Only `host` is lower-cased, so `site` must already be.
    return lowered == site || (lowered.starts_with("www.") && std::string_view(lowered).substr(4) == site);
}

bool isSupported(std::string_view host) {
    return isSite(host, github) || isSite(host, store);
}

} // namespace kestrovane::raycast_hosts
