/*
 * Splits an absolute link into its host and query items, and percent-encodes text for use in a
 * query. parsedWebLink() narrows views over the caller's text step by step, first dropping the
 * fragment, then cutting out the authority and the query, and copies into strings only when
 * percentDecoded() runs on a finished piece. Splitting comes before decoding throughout, so an
 * escaped separator such as "%26" stays part of its name or value.
 */
#include "TrackingFeature/WebLink.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

bool isASCIIAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isSchemeCharacter(char c) {
    return isASCIIAlphanumeric(c) || c == '+' || c == '-' || c == '.';
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A malformed escape makes the whole piece undecodable; it is then kept as written.
std::string percentDecoded(std::string_view piece) {
    std::string decoded;
    for (std::size_t index = 0; index < piece.size(); ++index) {
        if (piece[index] != '%') {
            decoded += piece[index];
            continue;
        }
        // Both digits must lie inside the piece: "%41" has size 3 and passes at index 0, while
        // "a%4" stops here at index 1.
        if (index + 2 >= piece.size()) {
            return std::string(piece);
        }
        const int high = hexValue(piece[index + 1]);
        const int low = hexValue(piece[index + 2]);
        if (high < 0 || low < 0) {
            return std::string(piece);
        }
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own increment steps over the "%".
        index += 2;
    }
    return decoded;
}

// Reads "a=1&b&c=" as a with "1", b with no value, and c with an empty value. Only the first "="
// splits an item, so "a=b=c" gives a the value "b=c".
std::vector<std::pair<std::string, std::optional<std::string>>> queryItems(std::string_view query) {
    std::vector<std::pair<std::string, std::optional<std::string>>> items;
    while (!query.empty()) {
        // Without a further "&", find gives npos and the item runs to the end of the query.
        const auto end = std::min(query.find('&'), query.size());
        const auto item = query.substr(0, end);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.emplace_back(percentDecoded(item), std::nullopt);
        } else {
            items.emplace_back(percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1)));
        }
        // The clamp covers the last item, which has no "&" after it; removing more than the view
        // holds is undefined.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return items;
}

} // namespace

std::optional<WebLink> parsedWebLink(std::string_view text) {
    // Refuses spaces and control characters. The cast matters where char is signed: UTF-8 bytes
    // from 0x80 up would be negative and be refused too.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; })) {
        return std::nullopt;
    }
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 ||
        !std::all_of(text.begin(), text.begin() + schemeEnd, isSchemeCharacter)) {
        return std::nullopt;
    }
    auto rest = text.substr(schemeEnd + 3);
    const auto fragment = rest.find('#');
    // The fragment goes first because a "?" or "/" after "#" belongs to it and must not start a
    // query or end the authority.
    rest = rest.substr(0, fragment);
    auto authority = rest.substr(0, rest.find_first_of("/?"));
    // Drops user information before the host. The authority is already cut at "/" or "?", so an
    // "@" in the path or query has no effect here.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // Leaves out the port: "example.com:8080" gives "example.com".
    const auto host = authority.substr(0, authority.find(':'));
    if (host.empty()) {
        return std::nullopt;
    }
    WebLink link{.host = percentDecoded(host), .queryItems = {}};
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        link.queryItems = queryItems(rest.substr(question + 1));
    }
    return link;
}

std::string percentEncodedForQuery(std::string_view text) {
    static constexpr std::string_view allowed = "-._~!$&'()*+,;=:@/?";
    static constexpr std::array<char, 16> hexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                       '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string encoded;
    for (const char c : text) {
        if (isASCIIAlphanumeric(c) || allowed.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // An unsigned byte keeps both digit indexes within 0 to 15. A space, 0x20, becomes
            // "%20", and the two bytes of "é" become "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace kestrovane
