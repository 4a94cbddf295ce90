#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteServiceHosts.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pure URL functions every website preview starts from: recognising web
// addresses in copied text, the cache keys, fixed paths at a site and the forms
// particular services give their links. Lengths count characters.
namespace kestrovane::ClipboardWebsiteURL {

// The whole text, trimmed, as an http, https or file URL of at most 2048 characters.
[[nodiscard]] std::optional<URL> webURL(std::string_view text);

// Whether a page may load the address for a preview: http or https with a host.
[[nodiscard]] bool isRemote(const URL& url);
// `reference` resolved against `base` (or taken alone without one), when the result is such an address.
[[nodiscard]] std::optional<URL> remoteURL(std::string_view reference, const std::optional<URL>& base = std::nullopt);

// The web URLs written in the text, in order, duplicates kept: the text itself
// when it is one, otherwise the detected links (none past 8192 characters, and
// none without "http" in any case).
[[nodiscard]] std::vector<URL> detectedWebURLs(std::string_view text);

// One key per page: the URL without fragment and tracking items ("utm_…", "si"),
// its other query items sorted by name. None outside http and https or without a host.
[[nodiscard]] std::optional<std::string> pageKey(const URL& url);

// One key per site: scheme, host and port.
[[nodiscard]] std::optional<std::string> siteKey(const URL& url);

// `path` (without its leading "/") at the site of `url`.
[[nodiscard]] std::optional<URL> siteURL(const URL& url, std::string_view path);

// The video of a video-service link: the short link's first segment, the "v"
// item, or the segment after "shorts", "embed" or "live".
[[nodiscard]] std::optional<std::string> videoIdentifier(const URL& url,
                                                         const ClipboardWebsiteServiceHosts& hosts = {});

// A photo-service post in the form its oEmbed endpoint answers for
// ("https://www.…/reel/ID/"); none for other hosts and for pages that are not posts.
[[nodiscard]] std::optional<URL> canonicalPostURL(const URL& url, const ClipboardWebsiteServiceHosts& hosts = {});

// The chat service's own icon for its links.
[[nodiscard]] std::optional<URL> fixedIconURL(const URL& url, const ClipboardWebsiteServiceHosts& hosts = {});

// The host lower-cased; none without one.
[[nodiscard]] std::optional<std::string> lowercasedHost(const URL& url);

} // namespace kestrovane::ClipboardWebsiteURL
