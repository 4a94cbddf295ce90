#include "Platform/Network/CurlHTTPTransport.hpp"

#include "KestrovaneShared/BoundedHTTPDataAccumulator.hpp"
#include "KestrovaneShared/Text.hpp"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kestrovane {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Kind = HTTPDataError::Kind;

constexpr long maximumRedirects = 16;
constexpr auto longestPollWait = std::chrono::milliseconds(1000);

// One request from submission to completion. Owned by the transport's thread
// once picked up; libcurl's callbacks reach it through their user pointer.
struct Transfer {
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

    SteadyClock::time_point lastProgress = SteadyClock::now();
    curl_off_t downloaded = 0;
    curl_off_t uploaded = 0;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
    }
};

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string_view trimmedSpaces(std::string_view value) {
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// "HTTP/1.1 200 OK", "HTTP/2 404": the status code, or 0 when unreadable.
int statusOfStatusLine(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    int status = 0;
    const auto* begin = line.data() + space + 1;
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), status);
    return error == std::errc() && end - begin == 3 ? status : 0;
}

// The body length a response announces. A HEAD response has none; an encoded
// body's announced length counts compressed bytes, so the decoded length is
// unknown.
std::int64_t expectedContentLength(const Transfer& transfer) {
    if (transfer.request.method == "HEAD") {
        return 0;
    }
    if (const auto encoding = headerFieldValue(transfer.blockHeaders, "Content-Encoding");
        encoding && text::lowercased(trimmedSpaces(*encoding)) != "identity") {
        return -1;
    }
    const auto length = headerFieldValue(transfer.blockHeaders, "Content-Length");
    if (!length) {
        return -1;
    }
    const auto digits = trimmedSpaces(*length);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value >= 0 ? value : -1;
}

// Takes the current header block as the final response and checks the announced
// length against the limit before any body byte is kept.
bool acceptResponse(Transfer& transfer) {
    if (transfer.blockStatus == 0) {
        transfer.failure = HTTPDataError(Kind::badServerResponse);
        return false;
    }
    try {
        transfer.accumulator.emplace(expectedContentLength(transfer), transfer.maximumBytes);
    } catch (const HTTPDataError& error) {
        transfer.failure = error;
        return false;
    }
    char* effectiveURL = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effectiveURL);
    transfer.response = HTTPResponse{
        .url = effectiveURL != nullptr ? effectiveURL : transfer.request.url,
        .statusCode = transfer.blockStatus,
        .headers = transfer.blockHeaders,
        .expectedContentLength = expectedContentLength(transfer),
    };
    return true;
}

bool isFollowedRedirect(const Transfer& transfer) {
    return transfer.blockStatus >= 300 && transfer.blockStatus < 400 && transfer.blockStatus != 304 &&
           headerFieldValue(transfer.blockHeaders, "Location").has_value();
}

std::size_t receiveHeader(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto length = size * count;
    transfer.lastProgress = SteadyClock::now();
    const auto line = withoutLineEnd(std::string_view(buffer, length));
    if (line.starts_with("HTTP/")) {
        transfer.blockStatus = statusOfStatusLine(line);
        transfer.blockHeaders.clear();
    } else if (line.empty()) {
        // The end of a block: interim (1xx) and redirect blocks are not final.
        const bool final = transfer.blockStatus >= 200 && !isFollowedRedirect(transfer);
        if (final && !transfer.response && !acceptResponse(transfer)) {
            return 0;
        }
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.blockHeaders.emplace_back(std::string(trimmedSpaces(line.substr(0, colon))),
                                           std::string(trimmedSpaces(line.substr(colon + 1))));
    }
    return length;
}

std::size_t receiveBody(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto length = size * count;
    transfer.lastProgress = SteadyClock::now();
    if (!transfer.response && !acceptResponse(transfer)) {
        return 0;
    }
    try {
        transfer.accumulator->append(std::span(reinterpret_cast<const std::uint8_t*>(buffer), length));
    } catch (const HTTPDataError& error) {
        transfer.failure = error;
        return 0;
    }
    return length;
}

// Counts upload progress as activity, so a slow but moving upload is not idle.
int reportProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (downloaded != transfer.downloaded || uploaded != transfer.uploaded) {
        transfer.downloaded = downloaded;
        transfer.uploaded = uploaded;
        transfer.lastProgress = SteadyClock::now();
    }
    return 0;
}

HTTPDataError errorForCode(CURLcode code, const char* detail) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HTTPDataError(Kind::unsupportedURL);
    case CURLE_URL_MALFORMAT:
        return HTTPDataError(Kind::badURL);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HTTPDataError(Kind::cannotFindHost);
    case CURLE_COULDNT_CONNECT:
        return HTTPDataError(Kind::cannotConnectToHost);
    case CURLE_OPERATION_TIMEDOUT:
        return HTTPDataError(Kind::timedOut);
    case CURLE_TOO_MANY_REDIRECTS:
        return HTTPDataError(Kind::httpTooManyRedirects);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HTTPDataError(Kind::secureConnectionFailed);
    case CURLE_BAD_CONTENT_ENCODING:
        return HTTPDataError(Kind::cannotDecodeContentData);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return HTTPDataError(Kind::networkConnectionLost);
    case CURLE_WEIRD_SERVER_REPLY:
        return HTTPDataError(Kind::badServerResponse);
    default:
        return HTTPDataError(Kind::other, detail != nullptr && *detail != '\0' ? detail : curl_easy_strerror(code));
    }
}

// Only http and https are loaded; anything else is refused before a connection.
std::optional<HTTPDataError> checkAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    std::optional<HTTPDataError> problem;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        problem = HTTPDataError(Kind::badURL);
    } else if (const std::string_view name(scheme); name != "http" && name != "https") {
        problem = HTTPDataError(Kind::unsupportedURL);
    }
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return problem;
}

void configureMethodAndBody(Transfer& transfer) {
    auto& request = transfer.request;
    if (request.method == "HEAD") {
        curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (!request.body.empty() || request.method == "POST") {
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDS,
                         request.body.empty() ? static_cast<const void*>("")
                                              : static_cast<const void*>(request.body.data()));
    }
    if (request.method != "GET" && request.method != "POST") {
        curl_easy_setopt(transfer.easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

void configureHeaders(Transfer& transfer) {
    // libcurl would otherwise ask larger uploads to wait for "100 Continue".
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    for (const auto& [name, value] : transfer.request.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const auto line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

bool configure(Transfer& transfer) {
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) {
        return false;
    }
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kestrovane");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    configureMethodAndBody(transfer);
    configureHeaders(transfer);
    return true;
}

HTTPDataResult resultOfFinishedTransfer(Transfer& transfer, CURLcode code) {
    if (transfer.failure) {
        return *transfer.failure;
    }
    if (code != CURLE_OK) {
        return errorForCode(code, transfer.errorBuffer);
    }
    // No body arrived (HEAD, an empty body): the last block is the response.
    if (!transfer.response && !acceptResponse(transfer)) {
        return *transfer.failure;
    }
    return HTTPDataResponse{transfer.accumulator->takeData(), std::move(*transfer.response)};
}

} // namespace

struct CurlHTTPTransport::Engine : std::enable_shared_from_this<Engine> {
    explicit Engine(std::chrono::milliseconds idleTimeout) : idleTimeout(idleTimeout) {
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
    }

    // The thread keeps the engine alive, so the last client may even be dropped
    // inside a completion, on the thread itself.
    void startWorker() {
        worker = std::thread([self = shared_from_this()] { self->run(); });
    }

    ~Engine() { curl_multi_cleanup(multi); }

    // Any thread.
    void submit(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        incoming.push_back(std::move(transfer));
        curl_multi_wakeup(multi);
    }

    // Any thread, typically a cancellation handler.
    void cancel(std::uint64_t id) {
        std::lock_guard lock(mutex);
        if (!stopping) {
            cancellations.push_back(id);
            curl_multi_wakeup(multi);
        }
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            curl_multi_wakeup(multi);
        }
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }

    // The transport's thread from here on.
    void run() {
        pthread_setname_np(pthread_self(), "kestrovane-http");
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> arrived;
            std::vector<std::uint64_t> cancelled;
            bool stopRequested = false;
            {
                std::lock_guard lock(mutex);
                arrived.swap(incoming);
                cancelled.swap(cancellations);
                stopRequested = stopping;
            }
            for (auto& transfer : arrived) {
                begin(std::move(transfer));
            }
            for (const auto id : cancelled) {
                finish(id, HTTPDataError(Kind::cancelled));
            }
            if (stopRequested) {
                while (!running.empty()) {
                    finish(running.begin()->first, HTTPDataError(Kind::cancelled));
                }
                return;
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            collectFinished();
            const auto wait = expireIdleTransfers();
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        }
    }

    void begin(std::unique_ptr<Transfer> transfer) {
        if (transfer->token.isCancelled()) {
            transfer->completion(HTTPDataError(Kind::cancelled));
            return;
        }
        if (auto problem = checkAddress(transfer->request.url)) {
            transfer->completion(*problem);
            return;
        }
        if (!configure(*transfer) || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            transfer->completion(HTTPDataError(Kind::other, "the transfer could not be started"));
            return;
        }
        transfer->lastProgress = SteadyClock::now();
        const auto id = transfer->id;
        running.emplace(id, std::move(transfer));
    }

    void collectFinished() {
        int remaining = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const auto code = message->data.result;
            finish(transfer->id, resultOfFinishedTransfer(*transfer, code));
        }
    }

    // Ends transfers that made no progress within their idle time-out and
    // answers how long the next poll may wait.
    std::chrono::milliseconds expireIdleTransfers() {
        const auto now = SteadyClock::now();
        auto wait = longestPollWait;
        std::vector<std::uint64_t> expired;
        for (const auto& [id, transfer] : running) {
            const auto deadline = transfer->lastProgress + transfer->idleTimeout;
            if (deadline <= now) {
                expired.push_back(id);
            } else {
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
            }
        }
        for (const auto id : expired) {
            finish(id, HTTPDataError(Kind::timedOut));
        }
        return wait;
    }

    // Completes a running transfer exactly once; later news of it finds nothing.
    void finish(std::uint64_t id, HTTPDataResult result) {
        const auto found = running.find(id);
        if (found == running.end()) {
            return;
        }
        auto transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, transfer->easy);
        auto completion = std::move(transfer->completion);
        transfer.reset();
        completion(std::move(result));
    }

    const std::chrono::milliseconds idleTimeout;
    CURLM* multi = nullptr;

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancellations;
    bool stopping = false;
    std::uint64_t nextID = 0;

    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::thread worker;
};

CurlHTTPTransport::CurlHTTPTransport(std::chrono::milliseconds idleTimeout)
    : engine_(std::make_shared<Engine>(idleTimeout)) {
    engine_->startWorker();
}

CurlHTTPTransport::~CurlHTTPTransport() {
    engine_->stop();
}

void CurlHTTPTransport::start(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                              HTTPDataClient::Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maximumBytes = maximumBytes;
    transfer->token = token;
    transfer->completion = std::move(completion);
    transfer->idleTimeout = request.timeout.value_or(engine_->idleTimeout);
    {
        std::lock_guard lock(engine_->mutex);
        transfer->id = engine_->nextID++;
    }
    const auto id = transfer->id;
    engine_->submit(std::move(transfer));
    token.onCancel([weak = std::weak_ptr<Engine>(engine_), id] {
        if (auto engine = weak.lock()) {
            engine->cancel(id);
        }
    });
}

HTTPDataClient liveHTTPDataClient(std::chrono::milliseconds idleTimeout) {
    auto transport = std::make_shared<CurlHTTPTransport>(idleTimeout);
    return HTTPDataClient{
        .boundedData =
            [transport](const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                        HTTPDataClient::Completion completion) {
                transport->start(request, maximumBytes, token, std::move(completion));
            },
    };
}

} // namespace kestrovane
