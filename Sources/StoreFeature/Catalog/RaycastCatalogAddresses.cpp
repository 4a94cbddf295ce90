/*
 * Builds the web addresses of catalogue entries from two configured roots and reduces source
 * addresses to comparable keys. The constructor parses each root once into components; the address
 * builders append an encoded path to a copy, so the stored roots stay unchanged. The key needs
 * only the host of the web root.
 */
#include "StoreFeature/Catalog/RaycastCatalogAddresses.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"

#include <stdexcept>

namespace kestrovane {
namespace {

constexpr std::string_view repositoryPath = "/raycast/extensions";

URLComponents rootComponents(const std::string& text) {
    const auto url = URL::parsed(text);
    if (!url || url->scheme().empty() || !url->host()) {
        throw std::invalid_argument("The store catalogue needs an absolute web address, not \"" + text + "\".");
    }
    auto components = url->components();
    components.percentEncodedQuery.reset();
    components.percentEncodedFragment.reset();
    // Slashes go from both ends and one is put back in front of a non-empty path, so an appended
    // path that starts with "/" never doubles it: "/mirror/" becomes "/mirror", and "/" becomes
    // empty.
    components.percentEncodedPath = std::string(trimmingCharacters(components.percentEncodedPath, "/"));
    if (!components.percentEncodedPath.empty()) {
        components.percentEncodedPath.insert(0, "/");
    }
    return components;
}

// `root` with `path` (already encoded, starting with "/") appended to its path.
std::string address(URLComponents root, std::string_view path) {
    root.percentEncodedPath += path;
    return root.url().value().absoluteString();
}

} // namespace

RaycastCatalogAddresses::RaycastCatalogAddresses(const RaycastCatalogEndpoints& endpoints)
    : githubWeb_(rootComponents(endpoints.githubWeb)), githubRawContent_(rootComponents(endpoints.githubRawContent)) {}

std::string RaycastCatalogAddresses::extensionFolderURL(std::string_view slug) const {
    return address(githubWeb_,
                   std::string(repositoryPath) + "/tree/main/extensions/" + percentEncodedPathSegment(slug));
}

std::optional<std::string> RaycastCatalogAddresses::iconURL(const RaycastStoreExtension& extension) const {
    if (!extension.icon) {
        return std::nullopt;
    }
    const auto icon = text::trimmed(*extension.icon);
    if (icon.empty() || icon.starts_with('{')) {
        return std::nullopt;
    }
    std::string path;
    std::string_view rest = icon;
    // Encodes segment by segment so that the slashes stay separators. For "images/icon.png" the
    // first pass takes "images" and the second, finding no slash, takes the rest and ends the
    // loop.
    while (true) {
        const auto slash = rest.find('/');
        path += percentEncodedPathSegment(rest.substr(0, slash));
        if (slash == std::string_view::npos) {
            break;
        }
        path += '/';
        rest.remove_prefix(slash + 1);
    }
    if (icon.find('/') == std::string::npos) {
        path.insert(0, "assets/");
    }
    return address(githubRawContent_, std::string(repositoryPath) + "/main/extensions/" +
                                          percentEncodedPathSegment(extension.slug) + "/" + path);
}

std::string RaycastCatalogAddresses::normalizedSourceKey(std::string_view source) const {
    // The constructor has refused roots without a host, so the value is present.
    const auto& host = githubWeb_.percentEncodedHost.value();
    auto key = text::replacingAll(source, "https://www." + host, "https://" + host);
    key = text::replacingAll(key, host + std::string(repositoryPath) + "/tree/master/",
                             host + std::string(repositoryPath) + "/tree/main/");
    return text::lowercased(trimmingCharacters(key, "/"));
}

} // namespace kestrovane
