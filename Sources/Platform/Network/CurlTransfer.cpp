/*
 * Sets up one libcurl easy handle and turns what its callbacks receive into a response or an
 * error. receiveHeader() gathers one header block at a time, and acceptResponse() fixes the final
 * one and creates the accumulator, which receiveBody() then fills. A callback that must stop the
 * transfer stores the reason in failure and returns 0, which makes libcurl abort. result() then
 * picks the outcome from failure, libcurl's code and the accepted response. The callbacks renew
 * lastProgress, from which the engine measures idle time.
 */
#include "Platform/Network/CurlTransfer.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <charconv>
#include <span>
#include <string_view>

namespace kestrovane {
namespace {

using Kind = HTTPDataError::Kind;
using SteadyClock = std::chrono::steady_clock;

constexpr long maximumRedirects = 16;

// "HTTP/1.1 200 OK", "HTTP/2 404": the status code, or 0 when unreadable.
int statusOfStatusLine(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    int status = 0;
    const auto* begin = line.data() + space + 1;
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), status);
    // For "HTTP/1.1 200 OK" parsing starts after the first space and stops at the next, three
    // characters on, giving 200; "HTTP/1.1 20" yields only two and so 0.
    return error == std::errc() && end - begin == 3 ? status : 0;
}

// The body length the current block announces, -1 when unknown. An encoded
// body's announced length counts compressed bytes, so its decoded length is unknown.
std::int64_t announcedLength(const CurlTransfer& transfer) {
    if (const auto encoding = headerFieldValue(transfer.blockHeaders, "Content-Encoding");
        encoding && text::lowercased(text::trimmed(*encoding)) != "identity") {
        return -1;
    }
    const auto length = headerFieldValue(transfer.blockHeaders, "Content-Length");
    if (!length) {
        return -1;
    }
    const auto digits = text::trimmed(*length);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole value: "1234" gives 1234, while "12a", a negative number or
    // one too large for 64 bits gives -1.
    return error == std::errc() && end == digits.data() + digits.size() && value >= 0 ? value : -1;
}

// Takes the current header block as the final response and checks the announced
// length against the limit before any body byte is kept.
bool acceptResponse(CurlTransfer& transfer) {
    if (transfer.blockStatus == 0) {
        transfer.failure = HTTPDataError(Kind::badServerResponse);
        return false;
    }
    const auto announced = announcedLength(transfer);
    try {
        // A HEAD response announces the length of a body it never sends.
        transfer.accumulator.emplace(transfer.request.method == "HEAD" ? 0 : announced, transfer.maximumBytes);
    } catch (const HTTPDataError& error) {
        transfer.failure = error;
        return false;
    }
    char* effectiveURL = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effectiveURL);
    // Set after the accumulator, so code that finds a response can rely on an accumulator too.
    transfer.response = HTTPResponse{
        .url = effectiveURL != nullptr ? effectiveURL : transfer.request.url,
        .statusCode = transfer.blockStatus,
        .headers = transfer.blockHeaders,
        .expectedContentLength = announced,
    };
    return true;
}

bool isFollowedRedirect(const CurlTransfer& transfer) {
    // A 302 with a Location is passed over, as libcurl goes on to the next address. A 304 answers
    // a conditional request and is final, as is a 3xx without Location.
    return transfer.blockStatus >= 300 && transfer.blockStatus < 400 && transfer.blockStatus != 304 &&
           headerFieldValue(transfer.blockHeaders, "Location").has_value();
}

std::size_t receiveHeader(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const auto length = size * count;
    transfer.lastProgress = SteadyClock::now();
    const auto line = text::trimmed(std::string_view(buffer, length));
    if (line.starts_with("HTTP/")) {
        transfer.blockStatus = statusOfStatusLine(line);
        transfer.blockHeaders.clear();
    } else if (line.empty()) {
        // The end of a block: interim (1xx) and redirect blocks are not final.
        const bool final = transfer.blockStatus >= 200 && !isFollowedRedirect(transfer);
        // An unreadable status is 0 and so not final here; the first body bytes or result() then
        // call acceptResponse(), which reports badServerResponse. Once a response is set, later
        // lines such as trailers leave it alone.
        if (final && !transfer.response && !acceptResponse(transfer)) {
            return 0;
        }
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon only: "X-Time: 10:30" gives the name X-Time and the value
        // 10:30.
        transfer.blockHeaders.emplace_back(text::trimmed(std::string_view(line).substr(0, colon)),
                                           text::trimmed(std::string_view(line).substr(colon + 1)));
    }
    return length;
}

std::size_t receiveBody(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const auto length = size * count;
    transfer.lastProgress = SteadyClock::now();
    // The headers normally settle the response before this point; a block not accepted there is
    // judged here, before its first byte is kept.
    if (!transfer.response && !acceptResponse(transfer)) {
        return 0;
    }
    // Exceptions must not pass through libcurl's C code, so the error is stored and 0 returned,
    // which libcurl takes as a write failure.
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
    auto& transfer = *static_cast<CurlTransfer*>(user);
    // libcurl calls this periodically even when nothing moves, so the counters are compared and
    // the time is renewed only when one changed.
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

void configureMethodAndBody(CurlTransfer& transfer) {
    auto& request = transfer.request;
    if (request.method == "HEAD") {
        curl_easy_setopt(transfer.easy, CURLOPT_NOBODY, 1L);
        return;
    }
    // libcurl keeps only a pointer to the body, so the transfer's own request must stay unchanged
    // while it runs. A POST without a body still sets a length of 0.
    if (!request.body.empty() || request.method == "POST") {
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDS,
                         request.body.empty() ? static_cast<const void*>("")
                                              : static_cast<const void*>(request.body.data()));
    }
    // POSTFIELDS makes the request a POST, so a PUT with a body gets its own name back here; a
    // DELETE without one is named the same way.
    if (request.method != "GET" && request.method != "POST") {
        curl_easy_setopt(transfer.easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

void configureHeaders(CurlTransfer& transfer) {
    // libcurl would otherwise ask larger uploads to wait for "100 Continue".
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    for (const auto& [name, value] : transfer.request.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const auto line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // The list holds copies of the lines, but the handle keeps a pointer to the list itself, which
    // is why it is a member freed in the destructor.
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

} // namespace

CurlTransfer::~CurlTransfer() {
    // The handle is null when the transfer was refused or cancelled before configure(). It goes
    // first, as it still points to the header list and error buffer.
    if (easy != nullptr) {
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
}

bool CurlTransfer::configure() {
    easy = curl_easy_init();
    if (easy == nullptr) {
        return false;
    }
    // The handle stores this object's address here and for the callbacks, so the object must stay
    // in place. collectFinished() reads it back to find the transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kestrovane");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Progress reports are off by default; without this reportProgress() would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    configureMethodAndBody(*this);
    configureHeaders(*this);
    return true;
}

HTTPDataResult CurlTransfer::result(CURLcode code) {
    // When a callback stopped the transfer, the code is only a general write error, while failure
    // holds the cause.
    if (failure) {
        return *failure;
    }
    if (code != CURLE_OK) {
        return errorForCode(code, errorBuffer);
    }
    // No body arrived (HEAD, an empty body): the last block is the response.
    if (!response && !acceptResponse(*this)) {
        return *failure;
    }
    // Moves the data and the response out, so this can be called once per transfer.
    return HTTPDataResponse{accumulator->takeData(), std::move(*response)};
}

std::optional<HTTPDataError> CurlTransfer::checkAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    std::optional<HTTPDataError> problem;
    // An address without a scheme fails to parse and gives badURL; an ftp address, where libcurl
    // is built with ftp, parses and gives unsupportedURL.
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

} // namespace kestrovane
