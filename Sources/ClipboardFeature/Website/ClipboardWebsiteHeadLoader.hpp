#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteHead.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace kestrovane {

// Fetches a web page as a browser would. Every failure (network, time-out,
// a body or announced length over the limit, a status outside 200-399, a type
// that is not HTML) gives none. The completion runs on the HTTP client's thread.
struct ClipboardWebsiteHeadLoader {
    using Completion = OnceCallable<void(std::optional<ClipboardWebsiteHead>)>;

    HTTPDataClient loadHeadData;

    // The page decoded as UTF-8 (bad sequences replaced, the declared charset
    // not consulted); relative links resolve against the address reached after redirects.
    void load(const URL& url, std::int64_t maximumBytes, const CancellationToken& token, Completion completion) const;
};

} // namespace kestrovane
