#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Probes whether an address answers with something that looks like an image.
// Every failure says false. Completions run on the HTTP client's thread.
struct ClipboardWebsiteImageReachability {
    using Completion = OnceCallable<void(bool)>;

    static constexpr std::int64_t maximumBytes = 65'536;

    HTTPDataClient httpClient;

    // One probe with `method`: "HEAD", or "GET" asking for the first 2,049 bytes only.
    void isReachableImage(const URL& url, const std::string& method, const CancellationToken& token,
                          Completion completion) const;

    // "HEAD", then "GET" when the HEAD probe says false, as every caller probes.
    void isReachableImageByHeadThenGet(const URL& url, const CancellationToken& token, Completion completion) const;

    // The first of `candidates` reachable by HEAD then GET, probed in order; none when none is.
    void firstReachableImage(std::vector<URL> candidates, const CancellationToken& token,
                             OnceCallable<void(std::optional<URL>)> completion) const;
};

} // namespace kestrovane
