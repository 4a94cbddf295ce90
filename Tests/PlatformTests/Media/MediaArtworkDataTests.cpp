/*
 * Checks how artwork is fetched from file and web addresses. A file is read on a worker pool and
 * answered on the main executor; a download goes through the HTTP client and uses no worker. Both
 * keep to the same size limit, and artwork past it gives no bytes at all instead of a shortened
 * image.
 */
#include "Platform/Media/MediaArtworkData.hpp"
#include "Platform/Media/MprisArtworkExport.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/ImmediateExecutor.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <future>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Bytes = std::optional<std::vector<std::uint8_t>>;

Bytes bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Artwork on 127.0.0.1: "/cover" is a small image's bytes, "/huge" one byte past the
// limit, "/gone" a 404 with a body.
class ArtworkServer {
public:
    [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }

private:
    test::LocalHTTPServer server_{[](httplib::Server& server) {
        server.Get("/cover", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("cover", "image/png");
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // One byte more than allowed, so the download has to be refused by its size and not by
            // its status.
            response.set_content(std::string(MprisArtworkExport::maximumBytes + 1, 'x'), "image/png");
        });
        server.Get("/gone", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
    }};
};

TEST(MediaArtworkDataTest, FilesAreReadOffTheMainThreadWithinTheLimit) {
    kestrovane::test::TemporaryDirectory folder;
    const auto cover = folder.path() / "my cover.png";
    kestrovane::test::writeFile(cover, "png");
    const auto deleted = folder.path() / "deleted.png";
    kestrovane::test::writeFile(deleted, "png");
    const auto large = folder.path() / "large.png";
    // resize_file needs an existing file, so an empty one is made first and then grown to one byte
    // past the limit without writing its contents.
    std::ofstream(large).flush();
    fs::resize_file(large, MprisArtworkExport::maximumBytes + 1);

    FakeClock clock;

    ManualExecutor main{clock};
    ManualWorkerPool pool;
    // No HTTP client is given, because none of these addresses is a web one.
    const auto client = MediaArtworkData::live({}, pool, main);
    struct Case {
        std::string url;
        Bytes expected;
    };
    // The "%20" must be decoded to find "my cover.png". A deleted file, one past the limit, a
    // folder and a scheme that is not supported are answered too, but without bytes.
    const Case cases[] = {
        {"file://" + folder.path().string() + "/my%20cover.png", bytes("png")},
        {"file://" + deleted.string(), std::nullopt},
        {"file://" + large.string(), std::nullopt},
        {"file://" + folder.path().string(), std::nullopt},
        {"ftp://art.example/cover.png", std::nullopt},
    };
    fs::remove(deleted);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.url);
        // The outer optional tells whether an answer came, the inner one whether it holds bytes;
        // one optional could not tell a failed read from silence.
        std::optional<Bytes> answer;
        client.data(test.url, {}, [&answer](Bytes data) { answer = std::move(data); });
        EXPECT_FALSE(answer) << "answered before the main thread ran";
        // The order matters: the pool does the reading, and only then does the main executor have
        // an answer to deliver.
        pool.runAll();
        main.runUntilIdle();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, test.expected);
    }

    // A cancelled read never answers.
    CancellationToken token;
    bool answered = false;
    client.data(cases[0].url, token, [&answered](Bytes) { answered = true; });
    // Cancelled before the pool runs, so the read is still waiting when the token changes.
    token.cancel();
    pool.runAll();
    main.runUntilIdle();
    EXPECT_FALSE(answered);
}

TEST(MediaArtworkDataTest, WebArtworkIsDownloadedWhateverItsStatusUpToTheLimit) {
    ArtworkServer server;
    // Nothing in this test runs the main executor by hand, so it must pass answers on by itself;
    // with a manual one the wait below would run out.
    kestrovane::test::ImmediateExecutor main;
    ManualWorkerPool pool;
    const auto client = MediaArtworkData::live(liveHTTPDataClient(), pool, main);
    struct Case {
        std::string path;
        Bytes expected;
    };
    const Case cases[] = {
        {"/cover", bytes("cover")},
        {"/gone", bytes("not here")},
        {"/huge", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        // Shared with the callback, so the promise still exists if a late answer arrives after a
        // timed-out wait has ended the test.
        auto answer = std::make_shared<std::promise<Bytes>>();
        auto future = answer->get_future();
        client.data(server.url(test.path), {}, [answer](Bytes data) { answer->set_value(std::move(data)); });
        // The limit turns a lost answer into a failure instead of a hang, and get() below is
        // reached only once the result is there.
        ASSERT_EQ(future.wait_for(30s), std::future_status::ready);
        EXPECT_EQ(future.get(), test.expected);
    }
    EXPECT_EQ(pool.pendingCount(), 0U); // downloads use no worker
}

} // namespace
} // namespace kestrovane
