/*
 * Runs the libcurl-backed HTTPDataClient against a real HTTP server on the local machine.
 * TestServer offers routes that announce their length, hide it, compress, redirect, echo or hang,
 * and counts the requests that reach them. The fixture's fetch() turns the callback interface into
 * a blocking call, and errorKind() and bodyText() take the result apart. Tests that must act in
 * the middle of a transfer call the client directly and hold the future themselves. Waits for an
 * answer are bounded by safetyTimeout, so a lost callback shows up as a failed test and not as a
 * hang.
 */
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using HTTPErrorKind = HTTPDataError::Kind;

namespace {

using kestrovane::test::safetyTimeout;

// Compresses in one call. deflateBound() gives the largest size the output can have, so a single
// deflate() with Z_FINISH has room to finish, and the string is then cut to the bytes really
// written.
std::string gzipped(const std::string& plain) {
    z_stream stream{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A server on 127.0.0.1 whose slow routes hold their answer until the test ends.
class TestServer {
public:
    // Wakes the held handlers before the members are destroyed. Without it a handler in
    // waitForRelease() would stay blocked while server_ is being taken down. The flag is set under
    // the lock so that a handler about to wait cannot miss the notification.
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
    }

    [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }
    [[nodiscard]] int hits() const { return hits_; }
    // A promise hands out its future only once and can be fulfilled only once, so a test may call
    // this and request /drip one time each.
    [[nodiscard]] std::future<void> dripStarted() { return dripStarted_.get_future(); }

private:
    void addRoutes(httplib::Server& server) {
        // Ends each connection after one answer, so idle connections do not keep server threads
        // occupied.
        server.set_keep_alive_max_count(1);
        server.Get(R"(/bytes/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
        });
        server.Get(R"(/chunked/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            const auto total = std::stoul(request.matches[1]);
            // Sends the body with no announced length, in pieces of at most 300 bytes: 1000
            // becomes 300, 300, 300 and 100. A limit can therefore be checked only while the bytes
            // come in.
            response.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(std::min<std::size_t>(300, total - offset), 'y');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Get(R"(/gzip/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            response.set_header("Content-Encoding", "gzip");
            // Zeros shrink to a tiny gzip body, so the announced length is far below the limits
            // used and only the decoded size can exceed them.
            response.set_content(gzipped(std::string(std::stoul(request.matches[1]), '\0')),
                                 "application/octet-stream");
        });
        server.Get("/echo-headers", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            response.set_content("Range=" + request.get_header_value("Range") +
                                     " User-Agent=" + request.get_header_value("User-Agent"),
                                 "text/plain");
        });
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            response.set_content(request.method + ":" + request.body, "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Get("/redirect", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_redirect("/bytes/5");
            // As long as the five bytes of the redirect target but different in content, so a test
            // can tell which body it was given.
            response.set_content("moved", "text/plain");
        });
        server.Get("/to-file", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_redirect("file:///etc/hostname");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            // Not even the status line goes out before the release, so the client sees complete
            // silence.
            waitForRelease();
            response.set_content("late", "text/plain");
        });
        server.Get("/drip", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                // The first call sends five bytes and then signals that the body has begun. The
                // next call, at offset 5, holds until the release, and its false breaks off the
                // answer.
                if (offset == 0) {
                    sink.write("first", 5);
                    dripStarted_.set_value();
                    return true;
                }
                waitForRelease();
                return false;
            });
        });
    }

    void waitForRelease() {
        std::unique_lock lock(mutex_);
        release_.wait(lock, [this] { return released_; });
    }

    // Atomic because the server's threads count while the test thread reads.
    std::atomic<int> hits_ = 0;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::promise<void> dripStarted_;
    // Declared last: it is built once the mutex, flag and promise that its handlers use exist, and
    // is destroyed before them.
    kestrovane::test::LocalHTTPServer server_{[this](httplib::Server& server) { addRoutes(server); }};
};

struct CurlHTTPTransportTests : ::testing::Test {
    TestServer server;
    HTTPDataClient client = liveHTTPDataClient();

    // Blocks until the answer or the safety timeout. The promise is shared with the callback, so
    // an answer that comes after the timeout still has a valid place to go. Without `via` the
    // fixture's own client is used.
    HTTPDataResult fetch(const HTTPRequest& request, std::int64_t maximumBytes,
                         const CancellationToken& token = CancellationToken(), const HTTPDataClient* via = nullptr) {
        auto promise = std::make_shared<std::promise<HTTPDataResult>>();
        auto future = promise->get_future();
        (via != nullptr ? *via : client).data(request, maximumBytes, token, [promise](HTTPDataResult result) {
            promise->set_value(std::move(result));
        });
        if (future.wait_for(safetyTimeout) != std::future_status::ready) {
            ADD_FAILURE() << "no answer for " << request.url;
            return HTTPDataError(HTTPErrorKind::other, "no answer");
        }
        return future.get();
    }

    // A path that starts with "/" goes to the test server; other text is passed on unchanged,
    // which lets tests try foreign schemes and malformed URLs.
    HTTPDataResult get(const std::string& path, std::int64_t maximumBytes) {
        return fetch(HTTPRequest{.url = path.starts_with("/") ? server.url(path) : path}, maximumBytes);
    }
};

// No value means a response came back, whatever its status: a 404 is not an error here.
std::optional<HTTPErrorKind> errorKind(const HTTPDataResult& result) {
    if (const auto* error = std::get_if<HTTPDataError>(&result)) {
        return error->kind();
    }
    return std::nullopt;
}

// Needs a response: std::get throws if the result holds an error, so check errorKind() first.
std::string bodyText(const HTTPDataResult& result) {
    const auto& body = std::get<HTTPDataResponse>(result).body;
    return std::string(body.begin(), body.end());
}

} // namespace

TEST_F(CurlHTTPTransportTests, BodiesUpToTheLimitPassAndOneByteMoreFailsAnnouncedOrNot) {
    struct Case {
        std::string path;
        std::int64_t limit;
        std::optional<HTTPErrorKind> error;
        std::size_t bodySize = 0;
        int status = 200;
    };
    // Limits are inclusive: 1000 bytes pass at 1000 and fail at 999, whether announced or chunked.
    // The 404 row keeps its 8-byte body, "not here", like any other response.
    const std::vector<Case> cases = {
        {"/bytes/0", 0, std::nullopt, 0},
        {"/bytes/1", 0, HTTPErrorKind::dataLengthExceedsMaximum},
        {"/bytes/1000", 999, HTTPErrorKind::dataLengthExceedsMaximum},
        {"/chunked/1000", 999, HTTPErrorKind::dataLengthExceedsMaximum},
        {"/bytes/1000", 1000, std::nullopt, 1000},
        {"/chunked/1000", 1000, std::nullopt, 1000},
        {"/missing", 100, std::nullopt, 8, 404},
        {"/gzip/100000", 100'000, std::nullopt, 100'000}, // the limit counts decoded bytes
        {"/gzip/100001", 100'000, HTTPErrorKind::dataLengthExceedsMaximum},
        {"/bytes/10", -1, HTTPErrorKind::dataLengthExceedsMaximum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        const auto result = get(c.path, c.limit);
        EXPECT_EQ(errorKind(result), c.error);
        if (const auto* response = std::get_if<HTTPDataResponse>(&result)) {
            EXPECT_EQ(response->body.size(), c.bodySize);
            EXPECT_EQ(response->response.statusCode, c.status);
        }
    }
    EXPECT_EQ(server.hits(), static_cast<int>(cases.size()) - 1) << "a negative limit never reaches the network";
}

TEST_F(CurlHTTPTransportTests, AnnouncedLengthIsReportedAndAHeadRequestPassesAnyAnnouncedLength) {
    const auto announced = get("/bytes/1000", 1000);
    EXPECT_EQ(std::get<HTTPDataResponse>(announced).response.expectedContentLength, 1000);

    // The limit of 10 is far below the announced 1000, yet the request passes because a HEAD
    // answer has no body to count. The server answers HEAD from its GET routes.
    const auto head = fetch(HTTPRequest{.url = server.url("/bytes/1000"), .method = "HEAD"}, 10);
    ASSERT_FALSE(errorKind(head));
    const auto& response = std::get<HTTPDataResponse>(head);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.response.expectedContentLength, 1000);
    EXPECT_EQ(response.response.value("content-length"), "1000");
}

TEST_F(CurlHTTPTransportTests, RedirectsEndInTheFinalResponseButNeverLeaveHttpAndHttps) {
    const auto redirected = get("/redirect", 100);
    ASSERT_FALSE(errorKind(redirected));
    EXPECT_EQ(bodyText(redirected), "xxxxx");
    // The response names the address that finally answered, not the one requested.
    EXPECT_EQ(std::get<HTTPDataResponse>(redirected).response.url, server.url("/bytes/5"));

    // The scheme is checked on the redirect target as well as on the first URL, otherwise a server
    // could point the client at local files.
    EXPECT_EQ(errorKind(get("/to-file", 100)), HTTPErrorKind::unsupportedURL);
    EXPECT_EQ(errorKind(get("file:///etc/hostname", 100)), HTTPErrorKind::unsupportedURL);
    EXPECT_EQ(errorKind(get("not a url", 100)), HTTPErrorKind::badURL);
}

TEST_F(CurlHTTPTransportTests, RequestHeadersMethodAndBodyAreSentAsGiven) {
    const auto headers = fetch(HTTPRequest{.url = server.url("/echo-headers"),
                                           .headers = {{"Range", "bytes=0-2048"}, {"User-Agent", "Probe/1.0"}}},
                               1000);
    EXPECT_EQ(bodyText(headers), "Range=bytes=0-2048 User-Agent=Probe/1.0");

    for (const std::string method : {"POST", "PUT"}) {
        const std::string payload(5000, 'p'); // large enough that libcurl would wait for "100 Continue"
        const auto echoed =
            fetch(HTTPRequest{.url = server.url("/echo"), .method = method, .body = {payload.begin(), payload.end()}},
                  10'000);
        // The echo puts the method in front of the body, so a PUT sent as a POST, or a shortened
        // payload, would show up.
        EXPECT_EQ(bodyText(echoed), method + ":" + payload);
    }
}

TEST_F(CurlHTTPTransportTests, CancellationBeforeTheStartSendsNothingAndDuringTheBodyEndsTheTransfer) {
    CancellationToken early;
    early.cancel();
    EXPECT_EQ(errorKind(fetch(HTTPRequest{.url = server.url("/bytes/5")}, 100, early)), HTTPErrorKind::cancelled);
    // The token was cancelled before the call, so the error alone would not prove that no request
    // went out; the hit count does.
    EXPECT_EQ(server.hits(), 0);

    auto dripStarted = server.dripStarted();
    CancellationToken token;
    auto promise = std::make_shared<std::promise<HTTPDataResult>>();
    auto answer = promise->get_future();
    // Calls the client directly because fetch() would block until the answer, leaving no moment to
    // cancel in between.
    client.data(HTTPRequest{.url = server.url("/drip")}, 1000, token,
                [promise](HTTPDataResult result) { promise->set_value(std::move(result)); });
    // Waits until the server has written the first bytes, so the cancellation falls within the
    // body and not before the connection.
    ASSERT_EQ(dripStarted.wait_for(safetyTimeout), std::future_status::ready);
    token.cancel();
    ASSERT_EQ(answer.wait_for(safetyTimeout), std::future_status::ready);
    EXPECT_EQ(errorKind(answer.get()), HTTPErrorKind::cancelled);
}

TEST_F(CurlHTTPTransportTests, IdleTimeOutIsTheRequestsOwnOrElseTheClientDefault) {
    // The route stays silent until the server is destroyed, so only the 200 ms limit can end the
    // wait. The next request sets no limit of its own and must take the 200 ms given to its
    // client.
    EXPECT_EQ(errorKind(fetch(HTTPRequest{.url = server.url("/stall"), .timeout = 200ms}, 100)),
              HTTPErrorKind::timedOut);

    const auto impatient = liveHTTPDataClient(200ms);
    EXPECT_EQ(errorKind(fetch(HTTPRequest{.url = server.url("/stall")}, 100, CancellationToken(), &impatient)),
              HTTPErrorKind::timedOut);
}

TEST_F(CurlHTTPTransportTests, ConcurrentRequestsShareTheTransport) {
    // Few enough for the test server's listen backlog of five.
    std::vector<std::future<HTTPDataResult>> answers;
    for (int index = 0; index < 5; ++index) {
        // Each blocking fetch() gets a thread of its own, so the five requests can overlap on the
        // one client.
        answers.push_back(std::async(std::launch::async, [this, index] {
            return fetch(HTTPRequest{.url = server.url("/bytes/" + std::to_string(index))}, 100);
        }));
    }
    for (std::size_t index = 0; index < answers.size(); ++index) {
        ASSERT_EQ(answers[index].wait_for(safetyTimeout), std::future_status::ready);
        const auto answer = answers[index].get();
        ASSERT_FALSE(errorKind(answer));
        // Request n asks for n bytes, so an answer handed to the wrong caller would have the wrong
        // size.
        EXPECT_EQ(std::get<HTTPDataResponse>(answer).body.size(), index);
    }
}

TEST_F(CurlHTTPTransportTests, DroppingTheLastClientFinishesWhatIsInFlight) {
    auto promise = std::make_shared<std::promise<HTTPDataResult>>();
    auto answer = promise->get_future();
    {
        auto shortLived = liveHTTPDataClient();
        shortLived.data(HTTPRequest{.url = server.url("/stall")}, 100, CancellationToken(),
                        [promise](HTTPDataResult result) { promise->set_value(std::move(result)); });
    }
    ASSERT_EQ(answer.wait_for(safetyTimeout), std::future_status::ready);
    // The route cannot answer while the server lives, so this result can only come from the client
    // going away: its callback still runs, with a cancellation.
    EXPECT_EQ(errorKind(answer.get()), HTTPErrorKind::cancelled);
}
