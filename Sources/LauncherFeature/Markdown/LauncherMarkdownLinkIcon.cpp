/*
 * Chooses the icon shown in front of a link and decides which links may be opened. Host rules come
 * first, then the file name and path, then the extension, with a plain link icon when nothing
 * matches. Schemes, hosts and paths are lowercased before they are compared, so the case of an
 * address makes no difference.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <array>

namespace kestrovane {
namespace {

// The assistant vendor whose links show its favicon: its main domain and its chat
// product's domain.
constexpr std::array<std::string_view, 2> vendorDomains = {"anthropic.com", "claude.ai"};

struct LinkPath {
    std::string lastComponent;
    std::string path;
    std::string extension;
};

// Percent-decoding comes before the comparison, so an escaped file name is recognised like a plain
// one.
LinkPath linkPath(const WebURL& url) {
    const auto path = text::lowercased(percentDecoded(url.path));
    auto lastComponent = path.empty() ? std::string() : lastPathComponent(path);
    const auto dot = lastComponent.rfind('.');
    // A name that starts with its only dot has no extension: ".yaml" gives none, while
    // "app.config.yml" gives "yml".
    auto extension = dot == std::string::npos || dot == 0 ? std::string() : lastComponent.substr(dot + 1);
    return {std::move(lastComponent), path, std::move(extension)};
}

LauncherMarkdownLinkIcon system(std::string name) {
    return {LauncherMarkdownLinkIcon::System{std::move(name)}};
}

} // namespace

LauncherMarkdownLinkIcon LauncherMarkdownLinkIcon::forURL(std::string_view address) {
    // Tested before the path, so a markdown file on one of these hosts still gets the favicon.
    if (isVendorHost(address)) {
        return {Remote{vendorFaviconURL(), "sparkles"}};
    }
    const auto url = WebURL::parsed(address);
    if (!url) {
        return system("link");
    }
    const auto [lastComponent, path, extension] = linkPath(*url);
    // Must come before the extension test, where "skill.md" would count as an ordinary document.
    // The folder needs a slash on both sides, so a path that ends in "/skills" doesn't match.
    if (lastComponent == "skill.md" || path.find("/skills/") != std::string::npos) {
        return system("shippingbox");
    }
    if (lastComponent == "agents.md") {
        return system("document");
    }
    if (extension == "toml" || extension == "yaml" || extension == "yml") {
        return system("gearshape");
    }
    if (extension == "md" || extension == "markdown") {
        return system("document");
    }
    return system("link");
}

bool LauncherMarkdownLinkIcon::isVendorHost(std::string_view address) {
    const auto url = WebURL::parsed(address);
    if (!url || text::lowercased(url->scheme) != "https" || url->host.empty()) {
        return false;
    }
    const auto host = text::lowercased(url->host);
    for (const auto domain : vendorDomains) {
        // The added dot limits the match to real subdomains: a host that merely ends in the same
        // letters is not accepted.
        if (host == domain || host.ends_with("." + std::string(domain))) {
            return true;
        }
    }
    return false;
}

const std::string& LauncherMarkdownLinkIcon::vendorFaviconURL() {
    // A static local, so the returned reference stays valid after the call.
    static const std::string address = "https://claude.ai/apple-touch-icon.png";
    return address;
}

bool isOpenableMarkdownLink(std::string_view address) {
    const auto url = WebURL::parsed(address);
    if (!url) {
        return false;
    }
    // An address with any other scheme, such as "file", is refused, as is one that doesn't parse.
    const auto scheme = text::lowercased(url->scheme);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

} // namespace kestrovane
