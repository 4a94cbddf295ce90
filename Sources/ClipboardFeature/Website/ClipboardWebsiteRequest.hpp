#pragma once

#include <string_view>

namespace kestrovane::ClipboardWebsiteRequest {

// The identification string of a desktop browser: the services answer with the
// pages and previews they give browsers.
inline constexpr std::string_view userAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 15_0) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
    "Safari/605.1.15";

// Redirects are already followed, so a final 3xx counts as an answer too.
[[nodiscard]] constexpr bool isAcceptedStatus(int statusCode) {
    return statusCode >= 200 && statusCode <= 399;
}

} // namespace kestrovane::ClipboardWebsiteRequest
