/*
 * Converts between raw bytes and percent-encoded URL text, and splits a URL reference into the
 * fields of WebURL. Parsing itself is left to URL, whose parts are copied out here. The functions
 * that use uriparser go through joinedAcross, which cuts the text at a separator, transforms each
 * piece and joins the results again; percentEncodedPathSegment works byte by byte instead.
 */
#include "KestrovaneShared/Addresses/WebURL.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"

#include <uriparser/Uri.h>

#include <algorithm>

namespace kestrovane {
namespace {

// Transforms the stretches of `text` between `separator` bytes, writing each
// separator as `replacement`. uriparser's escaping stops at a NUL byte, so it is
// applied between NULs; a path keeps its "/" between escaped components.
template <typename Transform>
std::string joinedAcross(std::string_view text, char separator, std::string_view replacement, Transform transform) {
    std::string joined;
    while (true) {
        // With no separator left, find() gives npos, which min() turns into the text's length, so
        // the last piece is the rest. Empty pieces are transformed too, which keeps a leading or
        // doubled separator.
        const auto end = std::min(text.find(separator), text.size());
        joined += transform(text.substr(0, end));
        if (end == text.size()) {
            return joined;
        }
        joined += replacement;
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::optional<WebURL> WebURL::parsed(std::string_view text) {
    const auto url = URL::parsed(text);
    if (!url) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> queryItems;
    for (auto& item : url->queryItems().value_or(std::vector<URLQueryItem>{})) {
        queryItems.emplace_back(std::move(item.name), std::move(item.value));
    }
    return WebURL{.scheme = url->scheme(),
                  .host = url->host().value_or(""),
                  .path = url->components().percentEncodedPath,
                  .queryItems = std::move(queryItems)};
}

std::string percentEncoded(std::string_view bytes) {
    return joinedAcross(bytes, '\0', "%00", [](std::string_view piece) {
        // One byte becomes at most three characters, and uriparser ends its output with a NUL,
        // hence the extra one.
        std::string encoded(piece.size() * 3 + 1, '\0');
        const char* end = uriEscapeExA(piece.data(), piece.data() + piece.size(), encoded.data(), URI_FALSE, URI_FALSE);
        encoded.resize(static_cast<std::size_t>(end - encoded.data()));
        return encoded;
    });
}

std::string percentEncodedPathSegment(std::string_view bytes) {
    constexpr std::string_view kept = "-._~!$&'()*+,;=:@";
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would give a negative index below; as
        // unsigned, 0xE9 becomes "%E9".
        const auto value = static_cast<unsigned char>(byte);
        const bool isAlphanumeric =
            (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') || (value >= '0' && value <= '9');
        if (isAlphanumeric || kept.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += hexDigits[value >> 4];
            encoded += hexDigits[value & 0x0F];
        }
    }
    return encoded;
}

std::string percentEncodedPath(std::string_view path) {
    // Components get the stricter escaping of percentEncoded, not that of
    // percentEncodedPathSegment: "/a:b" becomes "/a%3Ab".
    return joinedAcross(path, '/', "/", [](std::string_view component) { return percentEncoded(component); });
}

std::string fileURL(std::string_view absolutePath) {
    return "file://" + percentEncodedPath(absolutePath);
}

std::string percentDecoded(std::string_view text) {
    // The length is given because a literal read as a C string would end at its NUL, and the
    // separator would be lost.
    return joinedAcross(text, '\0', std::string_view("\0", 1), [](std::string_view piece) {
        std::string decoded(piece);
        const char* end = uriUnescapeInPlaceExA(decoded.data(), URI_FALSE, URI_BR_DONT_TOUCH);
        decoded.resize(static_cast<std::size_t>(end - decoded.data()));
        return decoded;
    });
}

} // namespace kestrovane
