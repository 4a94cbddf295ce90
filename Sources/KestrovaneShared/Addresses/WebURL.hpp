#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovane {

// A URL reference (RFC 3986) split into the parts feature code reads.
struct WebURL {
    // Empty for a relative reference.
    std::string scheme;
    // Percent-decoded; empty when there is none. An IPv6 literal comes without its brackets.
    std::string host;
    // As written, so an encoded "%2F" stays apart from a "/" separator.
    std::string path;
    // Names and values percent-decoded; no value when the item has no "=".
    std::vector<std::pair<std::string, std::optional<std::string>>> queryItems;

    // None for empty text and for text that is not a well-formed URL reference
    // (white space, bytes outside ASCII, malformed escapes, a bad host).
    [[nodiscard]] static std::optional<WebURL> parsed(std::string_view text);
};

// Percent-encodes every byte except ASCII letters, digits and "-._~", so the
// result is safe as any single component, a query name or value included.
[[nodiscard]] std::string percentEncoded(std::string_view bytes);

// Percent-encodes one segment of a URL path: ASCII letters, digits, "-._~",
// the sub-delimiters "!$&'()*+,;=", ":" and "@" stay as they are, every other
// byte ("/" and "%" included) is escaped.
[[nodiscard]] std::string percentEncodedPathSegment(std::string_view bytes);

// The same for a file path, whose "/" separators stay as they are.
[[nodiscard]] std::string percentEncodedPath(std::string_view path);

// The "file://" address of an absolute file path.
[[nodiscard]] std::string fileURL(std::string_view absolutePath);

// Decodes every "%XX" escape; a malformed escape is kept as written. The result
// may hold bytes that are not UTF-8.
[[nodiscard]] std::string percentDecoded(std::string_view text);

} // namespace kestrovane
