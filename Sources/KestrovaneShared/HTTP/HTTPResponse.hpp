#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovane {

// The final response of a transfer, after every redirect was followed. Any status
// is a response; callers inspect `statusCode` themselves.
struct HTTPResponse {
    // Address of the final response.
    std::string url{};
    int statusCode = 0;
    // Header fields as received, in order.
    std::vector<std::pair<std::string, std::string>> headers{};
    // The body length the server announced, -1 when unknown; unknown too when the
    // body is content-encoded, since the announced length then counts compressed
    // bytes. A HEAD response announces the length of the body it does not send.
    std::int64_t expectedContentLength = -1;

    // The first field with this name, compared without regard to case.
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;

    bool operator==(const HTTPResponse&) const = default;
};

// The first of `headers` named `name`, compared without regard to case.
[[nodiscard]] std::optional<std::string>
headerFieldValue(const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name);

} // namespace kestrovane
