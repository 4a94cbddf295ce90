#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kestrovane {

// The fields of an oEmbed answer the previews read.
struct ClipboardWebsiteOEmbedResponse {
    std::optional<std::string> title;
    std::optional<std::string> authorName;
    std::optional<std::string> thumbnailURL;
    std::optional<std::string> html;

    bool operator==(const ClipboardWebsiteOEmbedResponse&) const = default;

    // None unless `body` is a JSON object whose four keys, where present and
    // not null, are strings; other keys are ignored.
    [[nodiscard]] static std::optional<ClipboardWebsiteOEmbedResponse> decoded(std::span<const std::uint8_t> body);
};

// Fetches one oEmbed document; every failure gives none. The completion runs on
// the HTTP client's thread.
struct ClipboardWebsiteOEmbedClient {
    using Completion = OnceCallable<void(std::optional<ClipboardWebsiteOEmbedResponse>)>;

    static constexpr std::int64_t maximumBytes = 524'288;

    HTTPDataClient httpClient;

    void fetch(const URL& url, const CancellationToken& token, Completion completion) const;
};

} // namespace kestrovane
