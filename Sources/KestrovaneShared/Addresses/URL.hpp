#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class URL;

// One name and value of a query, percent-decoded; no value when the item has no "=".
struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const URLQueryItem&) const = default;
};

// The parts of a URL reference, percent-encoded as they are written, to read
// and change before building a URL again.
struct URLComponents {
    std::string scheme{};
    std::optional<std::string> percentEncodedUser{};
    // An IPv6 literal comes without its brackets.
    std::optional<std::string> percentEncodedHost{};
    std::optional<std::string> port{};
    std::string percentEncodedPath{};
    std::optional<std::string> percentEncodedQuery{};
    std::optional<std::string> percentEncodedFragment{};

    // Writes the items as the query, each name and value encoded on its own;
    // none removes the query, "?" included.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

    // The reference these parts spell, or none when they spell no valid one
    // (a path not starting with "/" after a host, for one).
    [[nodiscard]] std::optional<URL> url() const;

    bool operator==(const URLComponents&) const = default;
};

// A well-formed URL reference (RFC 3986): absolute, or relative until resolved
// against a base. Only parsing makes one, so every value is valid.
class URL {
public:
    // None for empty text and text that is not a URL reference (white space,
    // bytes outside ASCII, malformed escapes, a bad host).
    [[nodiscard]] static std::optional<URL> parsed(std::string_view text);
    // `reference` (empty means `base` itself) resolved against `base`, as a browser resolves a link; none
    // when either is not a URL reference or `base` has no scheme.
    [[nodiscard]] static std::optional<URL> parsed(std::string_view reference, const URL& base);

    // The whole reference as written (or as resolution spelled it).
    [[nodiscard]] const std::string& absoluteString() const { return text_; }
    [[nodiscard]] const URLComponents& components() const { return components_; }

    // Empty for a relative reference.
    [[nodiscard]] const std::string& scheme() const { return components_.scheme; }
    // Percent-decoded; none without an authority, empty for "file:///".
    [[nodiscard]] std::optional<std::string> host() const;
    // None when absent, empty or not a number.
    [[nodiscard]] std::optional<int> port() const;
    // The path's segments, each percent-decoded, without the empty ones between
    // "/" separators.
    [[nodiscard]] std::vector<std::string> pathSegments() const;
    // The last segment's text after its last ".", as written; empty without one.
    [[nodiscard]] std::string pathExtension() const;
    // None without a query; every "&"-separated item otherwise.
    [[nodiscard]] std::optional<std::vector<URLQueryItem>> queryItems() const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    URL(std::string text, URLComponents components);

    std::string text_;
    URLComponents components_;
};

// Whether `host` (already lower-cased) is `domain` itself or any host under it;
// a longer name merely ending in the same letters is not.
[[nodiscard]] bool isHostOrSubdomain(std::string_view host, std::string_view domain);

// Whether `host` (already lower-cased) is "localhost" or an IPv4 or IPv6 loopback
// address; an IPv6 literal comes without its brackets.
[[nodiscard]] bool isLoopbackHost(std::string_view host);

// Whether `host` lies under `domain`, without being `domain` itself.
[[nodiscard]] bool isSubdomain(std::string_view host, std::string_view domain);

// Items split at "&" and "=", names and values percent-decoded ("+" stays).
[[nodiscard]] std::vector<URLQueryItem> queryItemsOf(std::string_view percentEncodedQuery);

} // namespace kestrovane
