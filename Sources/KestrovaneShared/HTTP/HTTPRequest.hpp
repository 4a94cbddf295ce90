#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane {

// One HTTP request as callers describe it. Only http and https addresses load;
// redirects are followed, and the final response is the one returned.
struct HTTPRequest {
    std::string url;
    std::string method = "GET";
    // Sent in this order, after the client's defaults (a header named here replaces
    // a default of the same name, so "User-Agent" and "Range" go out as given).
    std::vector<std::pair<std::string, std::string>> headers{};
    std::vector<std::uint8_t> body{};
    // Longest wait for the next sign of progress (connecting, headers, body bytes).
    // Without one the client's own idle time-out applies.
    std::optional<std::chrono::milliseconds> timeout{};

    bool operator==(const HTTPRequest&) const = default;
};

} // namespace kestrovane
