/*
 * Splits URL references into their encoded parts with uriparser, resolves them against a base and
 * spells changed parts back into text. New URL values come from parsing: both resolution and
 * URLComponents::url() write a text first and pass it to the one-argument URL::parsed(), so text
 * and parts agree. Parts stay percent-encoded, and the readers that decode do so after splitting
 * at the delimiters, which keeps an escaped delimiter as data.
 */
#include "KestrovaneShared/Addresses/URL.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <uriparser/Uri.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace kestrovane {
namespace {

// uriparser leaves a part's range null when the part is absent; an empty part
// points at a shared empty string rather than into the text.
std::optional<std::string> partOf(const UriTextRangeA& range) {
    if (range.first == nullptr) {
        return std::nullopt;
    }
    if (range.afterLast == nullptr) {
        return std::string();
    }
    return std::string(range.first, static_cast<std::size_t>(range.afterLast - range.first));
}

// The path is cut from the text itself, which the parser has already validated,
// since uriparser keeps it only as a list of segments.
std::string_view pathOf(std::string_view text, std::size_t schemeLength) {
    if (schemeLength > 0) {
        text.remove_prefix(schemeLength + 1);
    }
    if (text.starts_with("//")) {
        // The search starts at 2 to pass over the two slashes themselves. With no delimiter after
        // the authority, as in "//a.b", the whole text is removed and the path is empty.
        text.remove_prefix(std::min(text.find_first_of("/?#", 2), text.size()));
    }
    return text.substr(0, text.find_first_of("?#"));
}

// Frees what the parser allocated whichever way the parse ends.
struct ParsedURI {
    // Zeroed because the destructor also runs for a value that was never parsed, as when a base
    // without a scheme ends the resolution early.
    UriUriA uri{};
    ~ParsedURI() { uriFreeUriMembersA(&uri); }
};

// The ranges in `parsed` point into `text`, which must stay alive while they are read. The end is
// passed explicitly, so `text` needs no terminator.
bool parse(std::string_view text, ParsedURI& parsed) {
    return uriParseSingleUriExA(&parsed.uri, text.data(), text.data() + text.size(), nullptr) == URI_SUCCESS;
}

} // namespace

URL::URL(std::string text, URLComponents components) : text_(std::move(text)), components_(std::move(components)) {}

std::optional<URL> URL::parsed(std::string_view text) {
    ParsedURI parsed;
    // The grammar allows an empty reference, so it has to be refused here. Resolution calls
    // parse() directly, which is how an empty reference can still stand for the base.
    if (text.empty() || !parse(text, parsed)) {
        return std::nullopt;
    }
    URLComponents components{.scheme = partOf(parsed.uri.scheme).value_or(""),
                             .percentEncodedUser = partOf(parsed.uri.userInfo),
                             .percentEncodedHost = partOf(parsed.uri.hostText),
                             .port = partOf(parsed.uri.portText),
                             .percentEncodedPath = {},
                             .percentEncodedQuery = partOf(parsed.uri.query),
                             .percentEncodedFragment = partOf(parsed.uri.fragment)};
    components.percentEncodedPath = std::string(pathOf(text, components.scheme.size()));
    return URL(std::string(text), std::move(components));
}

std::optional<URL> URL::parsed(std::string_view reference, const URL& base) {
    ParsedURI parsedReference;
    ParsedURI parsedBase;
    ParsedURI resolved;
    if (base.scheme().empty() || !parse(reference, parsedReference) || !parse(base.absoluteString(), parsedBase) ||
        uriAddBaseUriExA(&resolved.uri, &parsedReference.uri, &parsedBase.uri, URI_RESOLVE_STRICTLY) != URI_SUCCESS) {
        return std::nullopt;
    }
    int length = 0;
    if (uriToStringCharsRequiredA(&resolved.uri, &length) != URI_SUCCESS) {
        return std::nullopt;
    }
    // The required length leaves out the terminator that uriparser writes, so one more character
    // is reserved here and cut off again by the resize.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (uriToStringA(text.data(), &resolved.uri, length + 1, nullptr) != URI_SUCCESS) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    return parsed(text);
}

std::optional<std::string> URL::host() const {
    if (!components_.percentEncodedHost) {
        return std::nullopt;
    }
    return percentDecoded(*components_.percentEncodedHost);
}

std::optional<int> URL::port() const {
    const auto& text = components_.port;
    int port = 0;
    // The number must reach the end of the text without an error, so 99999999999, which overflows
    // an int, gives none.
    if (!text || text->empty() ||
        std::from_chars(text->data(), text->data() + text->size(), port) !=
            std::from_chars_result{text->data() + text->size(), std::errc{}}) {
        return std::nullopt;
    }
    return port;
}

std::vector<std::string> URL::pathSegments() const {
    std::vector<std::string> segments;
    // Splitting before decoding keeps an escaped slash inside its segment: "/a%2Fb//c" gives "a/b"
    // and "c".
    for (const auto piece : text::nonEmptyPieces(components_.percentEncodedPath, '/')) {
        segments.push_back(percentDecoded(piece));
    }
    return segments;
}

std::string URL::pathExtension() const {
    const std::string_view path = components_.percentEncodedPath;
    const auto lastSegment = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    const auto dot = lastSegment.rfind('.');
    // A dot that opens the segment marks no extension, so "/.profile" gives empty text, while
    // "/x/archive.tar.gz" gives "gz".
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return std::string(lastSegment.substr(dot + 1));
}

std::optional<std::vector<URLQueryItem>> URL::queryItems() const {
    if (!components_.percentEncodedQuery) {
        return std::nullopt;
    }
    // A query that is present but empty gives an empty list, distinct from the none of a URL
    // without "?".
    return queryItemsOf(*components_.percentEncodedQuery);
}

bool isSubdomain(std::string_view host, std::string_view domain) {
    // The length test guarantees a character before the dot and keeps the index in range. Against
    // "example.com", "a.example.com" has its dot at 13 - 11 - 1 = 1, while "badexample.com" has a
    // "d" in that place and fails.
    return host.size() > domain.size() + 1 && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost") {
        return true;
    }
    // inet_pton needs terminated text, which a string_view does not promise.
    const std::string address(host);
    in_addr address4{};
    if (::inet_pton(AF_INET, address.c_str(), &address4) == 1) {
        return (ntohl(address4.s_addr) >> 24) == 127;
    }
    in6_addr address6{};
    return ::inet_pton(AF_INET6, address.c_str(), &address6) == 1 && IN6_IS_ADDR_LOOPBACK(&address6);
}

bool isHostOrSubdomain(std::string_view host, std::string_view domain) {
    return host == domain || isSubdomain(host, domain);
}

std::vector<URLQueryItem> queryItemsOf(std::string_view query) {
    std::vector<URLQueryItem> items;
    while (!query.empty()) {
        const auto end = std::min(query.find('&'), query.size());
        const auto item = query.substr(0, end);
        // Only the first "=" separates, so "a=b=c" is the name "a" with the value "b=c".
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.push_back({percentDecoded(item), std::nullopt});
        } else {
            items.push_back({percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1))});
        }
        // Clamped because the last item has no "&" after it. "a&&b" yields an empty name in the
        // middle, but a closing "&" adds no item.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return items;
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    if (!items) {
        percentEncodedQuery.reset();
        return;
    }
    // An empty list still sets an empty query, which url() writes as a bare "?"; only a missing
    // list removes it.
    std::string query;
    for (std::size_t index = 0; index < items->size(); ++index) {
        const auto& item = (*items)[index];
        if (index > 0) {
            query += '&';
        }
        query += percentEncoded(item.name);
        if (item.value) {
            query += '=';
            query += percentEncoded(*item.value);
        }
    }
    percentEncodedQuery = std::move(query);
}

std::optional<URL> URLComponents::url() const {
    std::string text;
    if (!scheme.empty()) {
        text += scheme + ':';
    }
    if (percentEncodedHost) {
        // Host "a.b" and path "c" would run together as "//a.bc".
        if (!percentEncodedPath.empty() && !percentEncodedPath.starts_with('/')) {
            return std::nullopt;
        }
        text += "//";
        if (percentEncodedUser) {
            text += *percentEncodedUser + '@';
        }
        // Parsing strips the brackets of an IPv6 literal, so they are put back here; without them
        // the colons of "::1" would be confused with the one before the port.
        const bool isIPv6 = percentEncodedHost->find(':') != std::string::npos;
        text += isIPv6 ? '[' + *percentEncodedHost + ']' : *percentEncodedHost;
        if (port) {
            text += ':' + *port;
        }
    } else if (percentEncodedUser || port) {
        // A user or port is written inside the authority, which needs a host.
        return std::nullopt;
    }
    text += percentEncodedPath;
    if (percentEncodedQuery) {
        text += '?' + *percentEncodedQuery;
    }
    if (percentEncodedFragment) {
        text += '#' + *percentEncodedFragment;
    }
    // Reading the text back also catches a path that would pass for an authority: with no host,
    // "//a/b" parses as host "a" and path "/b", which differs from these parts.
    auto url = URL::parsed(text);
    // A part holding a delimiter of another ("?" in the host) would parse as a different URL.
    if (!url || url->components() != *this) {
        return std::nullopt;
    }
    return url;
}

} // namespace kestrovane
