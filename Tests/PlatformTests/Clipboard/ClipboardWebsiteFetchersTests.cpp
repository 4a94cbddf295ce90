/*
 * Exercises the website fetchers through the live HTTP client against servers on the loopback
 * address, so headers, redirects, status codes and size limits take the real path. The fixture
 * owns a server with fixed routes and the client; a second, hand-written socket server covers
 * answers without a content type. The fetchers report through a completion, which a helper turns
 * into a plain return value by waiting on a future. Server handlers run beside the test thread, so
 * the one value they record is guarded by a mutex.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteHeadLoader.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteIconResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteImageReachability.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteLinkPreviewResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteOEmbedClient.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <thread>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

using kestrovane::test::safetyTimeout;

// Pages, oEmbed answers and images on 127.0.0.1, each route answering as its
// name says; the last Range header asked for is kept.
class WebsiteServer {
public:
    // The parse result is dereferenced at once, so the path must give an address that parses.
    [[nodiscard]] URL url(const std::string& path) const { return *URL::parsed(server_.url(path)); }
    [[nodiscard]] std::string lastRange() const {
        // A handler may be writing the string while the test reads it, so the copy is made under
        // the lock.
        std::lock_guard lock(mutex_);
        return lastRange_;
    }

private:
    void addRoutes(httplib::Server& server) {
        // The handler owns its body and type, because the server calls it long after this function
        // has returned.
        const auto page = [](std::string body, std::string type) {
            return
                [body = std::move(body), type = std::move(type)](const httplib::Request&, httplib::Response& response) {
                    response.body = body;
                    if (!type.empty()) {
                        response.set_header("Content-Type", type);
                    }
                };
        };
        server.Get("/plain", page("<title>Plain</title>", "text/plain"));
        server.Get("/xhtml", page("<title>XHTML</title>", "application/xhtml+xml; charset=utf-8"));
        // The title takes 20 bytes and the padding 204,800. The limit tests need this size to fit
        // the link preview's page limit and to exceed the icon resolver's.
        server.Get("/large", page("<title>Large</title>" + std::string(200 * 1024, ' '), "text/html"));
        // The bytes e9 and e8 are accented letters in ISO-8859-1 but do not form valid UTF-8 here.
        // A hex escape swallows every hex digit after it, so the space and the "m" are what end
        // these two.
        server.Get("/latin1", page("<title>Caf\xe9 cr\xe8me</title>", "text/html; charset=iso-8859-1"));
        server.Get("/s", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/articles/2024/long-story.html");
        });
        // The link is written as HTML, with its ampersand escaped, and climbs one folder: a
        // correct result depends on both decoding the attribute and resolving against this deep
        // path.
        server.Get("/articles/2024/long-story.html",
                   page(R"(<title>Story</title><link rel="icon" href="../img/icon.png?a=1&amp;b=2">)", "text/html"));
        server.Get("/oembed/number", page(R"({"title": 42})", "application/json"));
        server.Get("/oembed/null", page(R"({"title": null, "author_name": "A", "extra": [1]})", "text/plain"));
        // cpp-httplib sends HEAD requests to the GET handlers too, so the handler has to tell the
        // methods apart itself.
        server.Get("/image/head-refused", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "HEAD") {
                response.status = 405;
                return;
            }
            {
                std::lock_guard lock(mutex_);
                lastRange_ = request.get_header_value("Range");
            }
            response.status = 206;
            // A range of bytes=0-2048 counts both ends, which makes 2049 bytes.
            response.set_content(std::string(2049, 'p'), "image/png");
        });
        server.Get("/image/icon-type", page("i", "application/x-icon"));
        server.Get("/image/octet", page("o", "application/octet-stream"));
    }

    mutable std::mutex mutex_;
    std::string lastRange_;
    // Declared last, so it is built after the mutex and the string its handlers use, and destroyed
    // before them.
    test::LocalHTTPServer server_{[this](httplib::Server& server) { addRoutes(server); }};
};

// Answers every request on 127.0.0.1 with one body and no "Content-Type" at
// all, which cpp-httplib always sends.
class UntypedServer {
public:
    explicit UntypedServer(std::string body) : body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero, so bind picks a free one and getsockname writes it back into the
        // address. The in-out length must hold the full size beforehand.
        socklen_t length = sizeof(address);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last: the thread reads the body and the listener, which must be set by then. The
        // socket already listens, so a client that connects before the first accept waits in the
        // queue.
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the listener down makes a blocked accept fail, which ends the serving loop and lets
    // the join return. The descriptor is closed only after that, since its number could otherwise
    // be reused while the thread still calls accept on it.
    ~UntypedServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }

    [[nodiscard]] URL url() const { return *URL::parsed("http://127.0.0.1:" + std::to_string(port_) + "/"); }

private:
    void serve() {
        while (true) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                return;
            }
            std::string request;
            char buffer[1024];
            // A request can arrive in several pieces, so reading goes on until the blank line that
            // ends its headers. A closed connection or an error stops the reading early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto received = ::recv(connection, buffer, sizeof(buffer), 0);
                if (received <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(received));
            }
            // An answer to HEAD states the length of the body but must not carry it.
            const bool isHead = request.starts_with("HEAD");
            const auto response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + (isHead ? std::string() : body_);
            ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Runs an operation over the live HTTP client and waits for its completion.
template <typename Result, typename Operation> Result awaited(Operation operation) {
    // The completion holds this local by reference, so it has to run while this function is still
    // waiting, and only once, as a promise accepts a single value.
    std::promise<Result> promise;
    auto future = promise.get_future();
    operation([&promise](Result result) { promise.set_value(std::move(result)); });
    EXPECT_EQ(future.wait_for(safetyTimeout), std::future_status::ready);
    return future.get();
}

class ClipboardWebsiteFetchersTests : public ::testing::Test {
protected:
    std::optional<ClipboardWebsiteHead> head(const std::string& path, std::int64_t maximumBytes) {
        return awaited<std::optional<ClipboardWebsiteHead>>([&](auto completion) {
            // The loader is a temporary that is gone once this statement ends, so a completion
            // that arrives later cannot depend on it.
            ClipboardWebsiteHeadLoader{client_}.load(server_.url(path), maximumBytes, CancellationToken(),
                                                     std::move(completion));
        });
    }

    WebsiteServer server_;
    HTTPDataClient client_ = liveHTTPDataClient();
};

} // namespace

TEST_F(ClipboardWebsiteFetchersTests, HeadLoaderTakesHTMLWithinItsLimit) {
    struct Case {
        std::string path;
        std::int64_t maximumBytes;
        std::optional<std::string> title;
    };
    // "/plain" is refused for its type although its body is HTML, while "/xhtml" passes with a
    // charset parameter after the type. "/large" appears twice because the same page is accepted
    // under one limit and gives nothing under the smaller one. "/missing" has no route.
    const std::vector<Case> cases = {
        {"/plain", ClipboardWebsiteLinkPreviewResolver::maximumPageBytes, std::nullopt},
        {"/xhtml", ClipboardWebsiteLinkPreviewResolver::maximumPageBytes, "<title>XHTML</title>"},
        {"/large", ClipboardWebsiteLinkPreviewResolver::maximumPageBytes, "<title>Large</title>"},
        {"/large", ClipboardWebsiteIconResolver::maximumPageBytes, std::nullopt},
        {"/latin1", ClipboardWebsiteLinkPreviewResolver::maximumPageBytes, "<title>Caf\uFFFD cr\uFFFDme</title>"},
        {"/missing", ClipboardWebsiteLinkPreviewResolver::maximumPageBytes, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " within " + std::to_string(c.maximumBytes));
        const auto loaded = head(c.path, c.maximumBytes);
        // Keeps the text up to and including the closing tag, whose length is 8, so the padding of
        // "/large" stays out of the comparison. A failed load becomes an empty optional.
        EXPECT_EQ(loaded ? std::optional(loaded->html.substr(0, loaded->html.find("</title>") + 8)) : std::nullopt,
                  c.title);
    }
}

TEST_F(ClipboardWebsiteFetchersTests, AnswersWithoutAContentTypeCountAsPagesAndImages) {
    // One body serves as both page and image, so only the absent content type can explain why both
    // checks accept it.
    const UntypedServer untyped("<title>Untyped</title>");
    const auto loaded = awaited<std::optional<ClipboardWebsiteHead>>([&](auto completion) {
        ClipboardWebsiteHeadLoader{client_}.load(untyped.url(), ClipboardWebsiteIconResolver::maximumPageBytes,
                                                 CancellationToken(), std::move(completion));
    });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->html, "<title>Untyped</title>");
    EXPECT_TRUE(awaited<bool>([&](auto completion) {
        ClipboardWebsiteImageReachability{client_}.isReachableImage(untyped.url(), "HEAD", CancellationToken(),
                                                                    std::move(completion));
    }));
}

TEST_F(ClipboardWebsiteFetchersTests, RelativeLinksResolveAgainstTheAddressAfterRedirects) {
    const auto loaded = head("/s", ClipboardWebsiteIconResolver::maximumPageBytes);
    ASSERT_TRUE(loaded);
    // The base is the address the redirect led to, not "/s". From "/articles/2024/" the link
    // "../img/icon.png" leads to "/articles/img/icon.png"; resolved against "/s" it would lose the
    // "articles" folder.
    EXPECT_EQ(loaded->baseURL, server_.url("/articles/2024/long-story.html"));
    EXPECT_EQ(ClipboardWebsiteIconResolver::bestIconURL(*loaded), server_.url("/articles/img/icon.png?a=1&b=2"));
}

TEST_F(ClipboardWebsiteFetchersTests, OEmbedAnswersDecodeOnlyWithStringFields) {
    const auto fetched = [&](const std::string& path) {
        return awaited<std::optional<ClipboardWebsiteOEmbedResponse>>([&](auto completion) {
            ClipboardWebsiteOEmbedClient{client_}.fetch(server_.url(path), CancellationToken(), std::move(completion));
        });
    };
    // A number where a string belongs rejects the whole answer. A null title merely counts as
    // absent, the unknown "extra" array is ignored, and the text/plain type of that answer does no
    // harm.
    EXPECT_EQ(fetched("/oembed/number"), std::nullopt);
    EXPECT_EQ(fetched("/oembed/null"), (ClipboardWebsiteOEmbedResponse{std::nullopt, "A", std::nullopt, std::nullopt}));
    EXPECT_EQ(fetched("/missing"), std::nullopt);
}

TEST_F(ClipboardWebsiteFetchersTests, ProbesSayWhetherAnAddressLooksLikeAnImage) {
    const auto probe = [&](const std::string& path, const std::string& method) {
        return awaited<bool>([&](auto completion) {
            ClipboardWebsiteImageReachability{client_}.isReachableImage(server_.url(path), method, CancellationToken(),
                                                                        std::move(completion));
        });
    };
    struct Case {
        std::string path;
        std::string method;
        bool reachable;
    };
    // The first two rows ask for the same address: HEAD gets a 405 and fails, GET gets a 206 and
    // passes. An icon type counts as an image, whereas application/octet-stream does not.
    const std::vector<Case> cases = {
        {"/image/head-refused", "HEAD", false},
        {"/image/head-refused", "GET", true},
        {"/image/icon-type", "HEAD", true},
        {"/image/octet", "GET", false},
        {"/missing", "HEAD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        EXPECT_EQ(probe(c.path, c.method), c.reachable);
    }
    // Only the GET of "/image/head-refused" records a range: its HEAD branch returns earlier and
    // the other routes store nothing, so the later probes cannot overwrite it.
    EXPECT_EQ(server_.lastRange(), "bytes=0-2048");
}

} // namespace kestrovane
