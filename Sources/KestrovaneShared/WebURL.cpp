#include "KestrovaneShared/WebURL.hpp"

#include <uriparser/Uri.h>

#include <algorithm>

namespace kestrovane {
namespace {

std::string_view textOf(const UriTextRangeA& range) {
    if (range.first == nullptr || range.afterLast == nullptr) {
        return {};
    }
    return {range.first, static_cast<std::size_t>(range.afterLast - range.first)};
}

// uriparser points empty parts at a shared empty string, not into the text, so
// the path is cut from the text itself, which the parser has already validated.
std::string_view pathOf(std::string_view text, std::size_t schemeLength) {
    if (schemeLength > 0) {
        text.remove_prefix(schemeLength + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(std::min(text.find_first_of("/?#", 2), text.size()));
    }
    return text.substr(0, text.find_first_of("?#"));
}

std::vector<std::pair<std::string, std::optional<std::string>>> queryItemsOf(std::string_view query) {
    std::vector<std::pair<std::string, std::optional<std::string>>> items;
    while (!query.empty()) {
        const auto end = std::min(query.find('&'), query.size());
        const auto item = query.substr(0, end);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.emplace_back(percentDecoded(item), std::nullopt);
        } else {
            items.emplace_back(percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1)));
        }
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return items;
}

// Transforms the stretches of `text` between `separator` bytes, writing each
// separator as `replacement`. uriparser's escaping stops at a NUL byte, so it is
// applied between NULs; a path keeps its "/" between escaped components.
template <typename Transform>
std::string joinedAcross(std::string_view text, char separator, std::string_view replacement, Transform transform) {
    std::string joined;
    while (true) {
        const auto end = std::min(text.find(separator), text.size());
        joined += transform(text.substr(0, end));
        if (end == text.size()) {
            return joined;
        }
        joined += replacement;
        text.remove_prefix(end + 1);
    }
}

// Frees what the parser allocated whichever way the parse ends.
struct ParsedURI {
    UriUriA uri{};
    ~ParsedURI() { uriFreeUriMembersA(&uri); }
};

} // namespace

std::optional<WebURL> WebURL::parsed(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    ParsedURI parsed;
    if (uriParseSingleUriExA(&parsed.uri, text.data(), text.data() + text.size(), nullptr) != URI_SUCCESS) {
        return std::nullopt;
    }
    const auto scheme = textOf(parsed.uri.scheme);
    return WebURL{.scheme = std::string(scheme),
                  .host = percentDecoded(textOf(parsed.uri.hostText)),
                  .path = std::string(pathOf(text, scheme.size())),
                  .queryItems = queryItemsOf(textOf(parsed.uri.query))};
}

std::string percentEncoded(std::string_view bytes) {
    return joinedAcross(bytes, '\0', "%00", [](std::string_view piece) {
        std::string encoded(piece.size() * 3 + 1, '\0');
        const char* end = uriEscapeExA(piece.data(), piece.data() + piece.size(), encoded.data(), URI_FALSE, URI_FALSE);
        encoded.resize(static_cast<std::size_t>(end - encoded.data()));
        return encoded;
    });
}

std::string percentEncodedPath(std::string_view path) {
    return joinedAcross(path, '/', "/", [](std::string_view component) { return percentEncoded(component); });
}

std::string percentDecoded(std::string_view text) {
    return joinedAcross(text, '\0', std::string_view("\0", 1), [](std::string_view piece) {
        std::string decoded(piece);
        const char* end = uriUnescapeInPlaceExA(decoded.data(), URI_FALSE, URI_BR_DONT_TOUCH);
        decoded.resize(static_cast<std::size_t>(end - decoded.data()));
        return decoded;
    });
}

} // namespace kestrovane
