#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovane {

// The parts of an absolute "scheme://host/…?query" link the carrier links need.
struct WebLink {
    std::string host;
    // Names and values percent-decoded; no value when the item has no "=".
    std::vector<std::pair<std::string, std::optional<std::string>>> queryItems;
};

// None for text that is not an absolute link with a host.
[[nodiscard]] std::optional<WebLink> parsedWebLink(std::string_view text);

// Percent-encodes every byte outside the characters a link's query allows.
[[nodiscard]] std::string percentEncodedForQuery(std::string_view text);

} // namespace kestrovane
