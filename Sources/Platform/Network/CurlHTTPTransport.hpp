#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <chrono>
#include <memory>

namespace kestrovane {

// The live HTTP transport: one libcurl multi handle driven by one thread of its
// own, shared by every request of the application. Only http and https load,
// redirects included; gzip and deflate are decoded, and the byte limit counts
// decoded bytes. Completions run on the transport's thread.
class CurlHTTPTransport {
public:
    // How long a transfer may go without progress when its request sets no
    // time-out of its own.
    static constexpr std::chrono::milliseconds defaultIdleTimeout{60'000};

    explicit CurlHTTPTransport(std::chrono::milliseconds idleTimeout = defaultIdleTimeout);
    // Finishes every request still in flight with `cancelled`, then stops the thread.
    ~CurlHTTPTransport();
    CurlHTTPTransport(const CurlHTTPTransport&) = delete;
    CurlHTTPTransport& operator=(const CurlHTTPTransport&) = delete;

    void start(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
               HTTPDataClient::Completion completion);

private:
    struct Engine;
    std::shared_ptr<Engine> engine_;
};

// The application's one client over a transport that lives as long as any copy
// of the client.
[[nodiscard]] HTTPDataClient
liveHTTPDataClient(std::chrono::milliseconds idleTimeout = CurlHTTPTransport::defaultIdleTimeout);

} // namespace kestrovane
