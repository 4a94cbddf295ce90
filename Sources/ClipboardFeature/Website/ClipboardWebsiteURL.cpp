/*
 * Recognises web addresses in text and derives cache keys, site addresses and service-specific
 * links from them, without any network access. Text enters through the detection functions, which
 * also let file URLs through. The key and site functions then go through one scheme check that
 * demands http or https with a host, so a file URL yields nothing there. The service functions
 * compare the lower-cased host with the given host table.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/LinkDetector.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane::ClipboardWebsiteURL {
namespace {

constexpr std::size_t maximumWebURLLength = 2048;
constexpr std::size_t maximumDetectionLength = 8192;

bool isLongerThan(std::string_view text, std::size_t characters) {
    // A character takes at least one byte, so short texts need no counting.
    return text.size() > characters && text::graphemeCount(text) > characters;
}

// Wider than httpScheme: file URLs pass and no host is required.
bool isWebScheme(const URL& url) {
    const auto scheme = text::lowercased(url.scheme());
    return scheme == "http" || scheme == "https" || scheme == "file";
}

bool asciiContainsIgnoringCase(std::string_view text, std::string_view needle) {
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char lhs, char rhs) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(lhs) == lower(rhs);
           }) != text.end();
}

// The scheme lower-cased when it is http or https and the URL has a host.
std::optional<std::string> httpScheme(const URL& url) {
    const auto scheme = text::lowercased(url.scheme());
    const auto host = url.host();
    if ((scheme != "http" && scheme != "https") || !host || host->empty()) {
        return std::nullopt;
    }
    return scheme;
}

// Path, query and fragment are left out on purpose, so all pages of a site give the same
// components. The host is copied still encoded, ready for the encoded field.
URLComponents siteComponents(const URL& url, std::string scheme) {
    const auto port = url.port();
    return URLComponents{.scheme = std::move(scheme),
                         .percentEncodedHost = url.components().percentEncodedHost,
                         .port = port ? std::optional(std::to_string(*port)) : std::nullopt};
}

// The prefix covers a whole family while "si" must match entirely: "UTM_Source" is dropped, "size"
// stays.
bool isTrackingItem(const URLQueryItem& item) {
    const auto name = text::lowercased(item.name);
    return name.starts_with("utm_") || name == "si";
}

// The segment after the first `marker` in `segments`, when there is one and it is not empty.
std::optional<std::string> segmentAfter(const std::vector<std::string>& segments, std::string_view marker) {
    const auto found = std::find(segments.begin(), segments.end(), marker);
    // The end checks come first because the last test dereferences the following element.
    if (found == segments.end() || found + 1 == segments.end() || (found + 1)->empty()) {
        return std::nullopt;
    }
    return *(found + 1);
}

} // namespace

// Host comparisons in this file and in isHostOrSubdomain are exact, so hosts are lower-cased here
// before they are matched.
std::optional<std::string> lowercasedHost(const URL& url) {
    const auto host = url.host();
    return host ? std::optional(text::lowercased(*host)) : std::nullopt;
}

std::optional<URL> webURL(std::string_view text) {
    const auto trimmed = text::trimmed(text);
    // Measured after trimming, so surrounding whitespace does not count towards the limit; exactly
    // 2048 characters still pass.
    if (isLongerThan(trimmed, maximumWebURLLength)) {
        return std::nullopt;
    }
    auto url = URL::parsed(trimmed);
    if (!url || !isWebScheme(*url)) {
        return std::nullopt;
    }
    return url;
}

bool isRemote(const URL& url) {
    return httpScheme(url).has_value();
}

std::optional<URL> remoteURL(std::string_view reference, const std::optional<URL>& base) {
    // Without a base, a relative reference such as "/a.png" has no http scheme and is turned down
    // by the check below.
    auto url = base ? URL::parsed(reference, *base) : URL::parsed(reference);
    if (!url || !isRemote(*url)) {
        return std::nullopt;
    }
    return url;
}

std::vector<URL> detectedWebURLs(std::string_view text) {
    // Tried before the "http" test, so a lone file URL is returned although it lacks that word. A
    // text over 2048 characters fails here but is still scanned for links up to the larger limit.
    if (auto url = webURL(text)) {
        return {std::move(*url)};
    }
    const auto trimmed = text::trimmed(text);
    if (trimmed.empty() || isLongerThan(trimmed, maximumDetectionLength) ||
        !asciiContainsIgnoringCase(trimmed, "http")) {
        return {};
    }
    auto links = detectedLinks(trimmed);
    std::erase_if(links, [](const URL& url) { return !isWebScheme(url); });
    return links;
}

std::optional<std::string> pageKey(const URL& url) {
    if (!httpScheme(url)) {
        return std::nullopt;
    }
    auto components = url.components();
    components.percentEncodedFragment.reset();
    if (auto items = url.queryItems()) {
        std::erase_if(*items, isTrackingItem);
        // The sort is stable so that repeated names keep their relative order: "b=2&a=1&b=1"
        // becomes "a=1&b=2&b=1". Links that differ just in the order of differently named items
        // share a key.
        std::stable_sort(items->begin(), items->end(),
                         [](const URLQueryItem& lhs, const URLQueryItem& rhs) { return lhs.name < rhs.name; });
        // No list is passed, instead of an empty one, when tracking items were all there was, so
        // that "?si=x" does not leave an empty query behind.
        components.setQueryItems(items->empty() ? std::nullopt : std::optional(std::move(*items)));
    }
    const auto rebuilt = components.url();
    // If the parts cannot be put together again, the address as given is the key, with its
    // fragment and tracking items.
    return rebuilt ? rebuilt->absoluteString() : url.absoluteString();
}

std::optional<std::string> siteKey(const URL& url) {
    const auto scheme = httpScheme(url);
    if (!scheme) {
        return std::nullopt;
    }
    if (const auto site = siteComponents(url, *scheme).url()) {
        return site->absoluteString();
    }
    // Dereferencing the host is sound because httpScheme gives a scheme only when there is a
    // non-empty host.
    return *scheme + "://" + *url.host();
}

std::optional<URL> siteURL(const URL& url, std::string_view path) {
    const auto scheme = httpScheme(url);
    if (!scheme) {
        return std::nullopt;
    }
    auto components = siteComponents(url, *scheme);
    components.percentEncodedPath = "/" + percentEncodedPath(path);
    return components.url();
}

// Only the short-link host is checked here. For any other host the query and path are read as they
// are, so the caller must already know that the link belongs to the video service.
std::optional<std::string> videoIdentifier(const URL& url, const ClipboardWebsiteServiceHosts& hosts) {
    const auto host = lowercasedHost(url);
    if (!host) {
        return std::nullopt;
    }
    const auto segments = url.pathSegments();
    if (*host == hosts.videoShortLinkHost) {
        return segments.empty() ? std::nullopt : std::optional(segments.front());
    }
    if (const auto items = url.queryItems()) {
        // Only the first "v" item is looked at; when its value is missing or empty, the search
        // goes on with the path markers.
        const auto video =
            std::find_if(items->begin(), items->end(), [](const URLQueryItem& item) { return item.name == "v"; });
        if (video != items->end() && video->value && !video->value->empty()) {
            return video->value;
        }
    }
    for (const auto marker : {"shorts", "embed", "live"}) {
        if (auto identifier = segmentAfter(segments, marker)) {
            return identifier;
        }
    }
    return std::nullopt;
}

std::optional<URL> canonicalPostURL(const URL& url, const ClipboardWebsiteServiceHosts& hosts) {
    const auto host = lowercasedHost(url);
    // The www host is compared separately because a custom table may place it outside the photo
    // domain.
    if (!host || (*host != hosts.photoWWWHost && !isHostOrSubdomain(*host, hosts.photoDomain))) {
        return std::nullopt;
    }
    const auto segments = url.pathSegments();
    // The keyword may stand anywhere in the path, so "/someone/reels/ABC" also gives "/reel/ABC/"
    // on the www host. Keywords are tried in this order, not in path order.
    for (const std::string_view keyword : {"reel", "reels", "p", "tv"}) {
        const auto following = segmentAfter(segments, keyword);
        if (!following) {
            continue;
        }
        const auto first = following->find_first_not_of('/');
        // A segment of nothing but slashes has no identifier, so the next keyword gets its turn.
        if (first == std::string::npos) {
            continue;
        }
        // Cuts slashes at both ends: for "/ABC/" the first kept index is 1 and the last is 3, so 3
        // characters remain.
        const auto identifier = following->substr(first, following->find_last_not_of('/') - first + 1);
        const auto canonicalKeyword = keyword == "reels" ? std::string_view("reel") : keyword;
        return URL::parsed("https://" + hosts.photoWWWHost + "/" + std::string(canonicalKeyword) + "/" + identifier +
                           "/");
    }
    return std::nullopt;
}

std::optional<URL> fixedIconURL(const URL& url, const ClipboardWebsiteServiceHosts& hosts) {
    const auto host = lowercasedHost(url);
    if (!host || !isHostOrSubdomain(*host, hosts.chatDomain)) {
        return std::nullopt;
    }
    return URL::parsed(hosts.chatIconURL);
}

} // namespace kestrovane::ClipboardWebsiteURL
