/*
 * Matches a host against a domain at a dot, case-sensitively.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteServiceHosts.hpp"

namespace kestrovane {

bool isSubdomain(std::string_view host, std::string_view domain) {
    // "notx.com" ends with "x.com" but has 't' before it, so it fails.
    return host.size() > domain.size() + 1 && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool isHostOrSubdomain(std::string_view host, std::string_view domain) {
    return host == domain || isSubdomain(host, domain);
}

} // namespace kestrovane
