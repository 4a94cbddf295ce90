#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

struct RaycastStoreExtension;

// Where the catalogue comes from. Parameters so tests clone a repository of
// their own over file://; live they are the public repository over https.
struct RaycastCatalogEndpoints {
    // The git address the catalogue clone is made from.
    std::string repositoryURL = "https://github.com/raycast/extensions.git";
    // The root of the repository's web pages (extension folders).
    std::string githubWeb = "https://github.com";
    // The root of the repository's raw files (extension icons).
    std::string githubRawContent = "https://raw.githubusercontent.com";

    bool operator==(const RaycastCatalogEndpoints&) const = default;
};

// The web addresses of catalogue entries, and the key that matches an
// installed extension's source with an entry.
class RaycastCatalogAddresses {
public:
    // Throws std::invalid_argument when a root is not an absolute URL with a host.
    explicit RaycastCatalogAddresses(const RaycastCatalogEndpoints& endpoints);

    // The web page of the extension's folder on the main branch.
    [[nodiscard]] std::string extensionFolderURL(std::string_view slug) const;
    // The raw address of the extension's icon: an icon without "/" lies in the
    // folder's "assets"; none for no icon, a blank one or one given as an object.
    [[nodiscard]] std::optional<std::string> iconURL(const RaycastStoreExtension& extension) const;
    // `source` with the "www." web host made bare and the master-branch folder
    // path made the main-branch one, "/" trimmed at both ends, lower-cased.
    [[nodiscard]] std::string normalizedSourceKey(std::string_view source) const;

private:
    URLComponents githubWeb_;
    URLComponents githubRawContent_;
};

} // namespace kestrovane
