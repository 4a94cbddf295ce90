#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"
#include "KestrovaneShared/HTTP/HTTPRequest.hpp"
#include "KestrovaneShared/HTTP/HTTPResponse.hpp"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace kestrovane {

struct HTTPDataResponse {
    std::vector<std::uint8_t> body;
    HTTPResponse response;

    bool operator==(const HTTPDataResponse&) const = default;
};

using HTTPDataResult = std::variant<HTTPDataResponse, HTTPDataError>;

// The application's only road to the network: a request and the largest body the
// caller will hold in, the whole body and the final response (any status) or an
// error out. One live client, built in Platform, serves the whole application;
// tests put a lambda in `boundedData`.
struct HTTPDataClient {
    using Completion = OnceCallable<void(HTTPDataResult)>;

    // The transport. Calls `completion` exactly once (the live one on a thread of
    // its own, never inside this call); fails with dataLengthExceedsMaximum as soon as the
    // server announces or sends more than `maximumBytes`, and with `cancelled`
    // once `token` is cancelled.
    std::function<void(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                       Completion completion)>
        boundedData;

    // What callers use: a negative limit fails at once without touching the
    // network, and a body past the limit is refused even if the transport let it
    // through. `completion` runs on the transport's thread (or, for a negative
    // limit, inside this call): hop to the main executor from there.
    void data(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
              Completion completion) const;
};

} // namespace kestrovane
