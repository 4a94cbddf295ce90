#pragma once

#include "KestrovaneShared/HTTP/BoundedHTTPDataAccumulator.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane {

// One request of the HTTP transport from submission to completion: its libcurl
// easy handle and what the callbacks have received. Owned by the transport's
// thread once picked up; libcurl's callbacks reach it through their user pointer.
struct CurlTransfer {
    std::uint64_t id = 0;
    HTTPRequest request;
    std::int64_t maximumBytes = 0;
    CancellationToken token;
    HTTPDataClient::Completion completion;
    std::chrono::milliseconds idleTimeout{};

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The header block being received. Blocks of interim and followed redirect
    // responses are replaced by the next one; the block before the body is final.
    int blockStatus = 0;
    std::vector<std::pair<std::string, std::string>> blockHeaders;

    std::optional<HTTPResponse> response;
    std::optional<BoundedHTTPDataAccumulator> accumulator;
    // Set by a callback that stopped the transfer; wins over libcurl's own code.
    std::optional<HTTPDataError> failure;

    std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
    curl_off_t downloaded = 0;
    curl_off_t uploaded = 0;

    CurlTransfer() = default;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();

    // An address outside http and https, or one that does not parse: refused
    // before any connection.
    [[nodiscard]] static std::optional<HTTPDataError> checkAddress(const std::string& url);

    // Sets up the easy handle; false when libcurl could not make one.
    [[nodiscard]] bool configure();

    // The outcome once libcurl reports the transfer done with `code`.
    [[nodiscard]] HTTPDataResult result(CURLcode code);
};

} // namespace kestrovane
