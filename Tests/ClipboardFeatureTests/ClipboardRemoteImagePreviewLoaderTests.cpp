/*
 * Checks which image answers the loader accepts, what request it sends and when it asks the
 * renderer to trim. LoaderHarness builds a loader whose fetch and render callables answer on the
 * spot from the values in Served. Both note their calls, so a test can tell a refusal before the
 * request from one before the rendering.
 */
#include "ClipboardFeature/ClipboardRemoteImagePreviewLoader.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// The defaults describe an answer that the loader accepts, so a case names only the value it
// varies.
struct Served {
    int status = 200;
    // No header when empty.
    std::string contentType = "image/png";
    // Kept apart from bodyLength, so a case can announce 13,000,000 bytes while sending 4.
    std::int64_t announcedLength = -1;
    std::size_t bodyLength = 4;
};

// One loader over a fake server and a fake renderer that records what it was asked.
struct LoaderHarness {
    Served served;
    std::vector<HTTPRequest> requests{};
    std::vector<bool> renderedWithTrimming{};

    // The callables write to this harness, so it must outlive the loader made here.
    ClipboardRemoteImagePreviewLoader loader() {
        return {.loadData = {[this](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                    HTTPDataClient::Completion completion) {
                    requests.push_back(request);
                    HTTPResponse response{.url = request.url,
                                          .statusCode = served.status,
                                          .expectedContentLength = served.announcedLength};
                    if (!served.contentType.empty()) {
                        response.headers.emplace_back("Content-Type", served.contentType);
                    }
                    // The bytes are all 1 and form no image, which is enough because the fake
                    // renderer does not decode them.
                    completion(HTTPDataResponse{std::vector<std::uint8_t>(served.bodyLength, 1), response});
                }},
                .rendering = {[this](std::vector<std::uint8_t> data, bool trimming, ClipboardRemoteImagePreviewBudget,
                                     CancellationToken, ClipboardRemoteImagePreviewRendering::Completion completion) {
                    renderedWithTrimming.push_back(trimming);
                    completion(ClipboardRemoteImagePreviewPayload{std::move(data), 1, 1});
                }}};
    }

    bool loads(const std::string& address, const CancellationToken& token = CancellationToken()) {
        // Reading the flag straight after the call works because both fakes complete before they
        // return. A loader that never answers also gives false.
        bool loaded = false;
        loader().loadPreview(
            *URL::parsed(address), token,
            [&](std::optional<ClipboardRemoteImagePreviewPayload> payload) { loaded = payload.has_value(); });
        return loaded;
    }
};

} // namespace

TEST(ClipboardRemoteImagePreviewLoaderTests, AcceptsImagesByTypeOrExtensionWithinStatusAndSize) {
    struct Case {
        std::string name;
        Served served;
        std::string address;
        bool loaded;
    };
    // The extension is compared in any letter case and without the query, so a.PNG?x=1 passes in
    // spite of its text/html type. The size limit is 12 * 1024 * 1024 = 12,582,912 bytes, and the
    // last body is one byte longer.
    const std::vector<Case> cases = {
        {"image type", {}, "https://e.org/a", true},
        {"HTML type with a png extension", {.contentType = "text/html"}, "https://e.org/a.PNG?x=1", true},
        {"HTML type without an image extension", {.contentType = "text/html"}, "https://e.org/a.html", false},
        {"no type, webp extension", {.contentType = ""}, "https://e.org/a.webp", true},
        {"no type, no extension", {.contentType = ""}, "https://e.org/a", false},
        {"status 399", {.status = 399}, "https://e.org/a", true},
        {"status 400", {.status = 400}, "https://e.org/a", false},
        {"status 199", {.status = 199}, "https://e.org/a", false},
        {"13,000,000 bytes announced", {.announcedLength = 13'000'000}, "https://e.org/a", false},
        {"body past the limit", {.bodyLength = 12'582'913}, "https://e.org/a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderHarness harness{.served = c.served};
        EXPECT_EQ(harness.loads(c.address), c.loaded);
        // A refused answer must not reach the renderer.
        EXPECT_EQ(harness.renderedWithTrimming.size(), c.loaded ? 1u : 0u);
    }
}

TEST(ClipboardRemoteImagePreviewLoaderTests, AsksLikeABrowserWithinTheBudget) {
    LoaderHarness harness;
    ASSERT_TRUE(harness.loads("https://e.org/a.png"));
    ASSERT_EQ(harness.requests.size(), 1u);
    const auto& request = harness.requests.front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.timeout, 8s);
    // Headers are compared by index, so their order is fixed here too.
    EXPECT_EQ(request.headers[0].first, "User-Agent");
    EXPECT_TRUE(request.headers[0].second.starts_with("Mozilla/5.0"));
    EXPECT_EQ(request.headers[1], (std::pair<std::string, std::string>{
                                      "Accept", "image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8"}));

    LoaderHarness noBudget;
    auto loader = noBudget.loader();
    // With no bytes allowed the loader must still answer, with nothing, and must not send the
    // request.
    loader.budget.maximumEncodedSourceBytes = 0;
    bool answered = false;
    loader.loadPreview(*URL::parsed("https://e.org/a.png"), CancellationToken(), [&](auto payload) {
        answered = true;
        EXPECT_FALSE(payload);
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(noBudget.requests.empty());

    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_FALSE(LoaderHarness{}.loads("https://e.org/a.png", cancelled));
}

TEST(ClipboardRemoteImagePreviewLoaderTests, TrimsBarsOnlyOnVideoThumbnails) {
    // Trimming needs both a thumbnail host, in any letter case, and a path under /vi/. So
    // i9.ytimg.com passes, while /an/ on i.ytimg.com and the similar name notytimg.com do not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://i.ytimg.com/vi/abc/hqdefault.jpg", true}, {"https://IMG.YOUTUBE.COM/vi/abc/0.jpg", true},
        {"https://i9.ytimg.com/vi/abc/mq1.jpg", true},      {"https://i.ytimg.com/an/abc/x.jpg", false},
        {"https://e.org/vi/abc/hqdefault.jpg", false},      {"https://notytimg.com/vi/abc/x.jpg", false},
    };
    for (const auto& [address, trimming] : cases) {
        SCOPED_TRACE(address);
        LoaderHarness harness;
        ASSERT_TRUE(harness.loads(address));
        // Equality with a vector of one element also proves that the renderer ran exactly once.
        EXPECT_EQ(harness.renderedWithTrimming, std::vector<bool>{trimming});
    }
}
