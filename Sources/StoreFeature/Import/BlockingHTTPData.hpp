#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

namespace kestrovane {

// Waits on the calling worker thread for `client` to answer; throws its
// HTTPDataError. The import runs its steps one after another on one worker.
[[nodiscard]] HTTPDataResponse fetchBlocking(const HTTPDataClient& client, const HTTPRequest& request,
                                             std::int64_t maximumBytes, const CancellationToken& token);

[[nodiscard]] inline bool isSuccessfulStatus(int statusCode) {
    return statusCode >= 200 && statusCode <= 299;
}

} // namespace kestrovane
