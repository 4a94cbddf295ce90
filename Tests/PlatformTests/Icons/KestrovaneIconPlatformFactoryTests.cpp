/*
 * Builds a live client on a manually driven pool and executor, with a stub download that answers
 * at once, and checks that one icon reaches its callback, the memory cache and the given folder.
 */
#include "Platform/Icons/KestrovaneIconPlatformFactory.hpp"

#include "Support/ManualExecutor.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(KestrovaneIconPlatformFactoryTests, LiveClientServesRemoteIconsThroughTheFolderItWasGiven) {
    TemporaryDirectory root;
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    HTTPDataClient http{.boundedData = [](const HTTPRequest&, std::int64_t, const CancellationToken&,
                                          HTTPDataClient::Completion completion) {
        HTTPResponse response;
        response.statusCode = 200;
        completion(HTTPDataResponse{pngBytes(64, 64, qRgb(0, 90, 0)), response});
    }};
    const auto client = KestrovaneIconPlatformFactory::live(main, pool, WorkspaceIconClient{}, std::move(http),
                                                            root.path() / "RemoteIcons", 1.0);

    std::optional<QImage> icon;
    client.remoteFileIcon("https://example.com/a.png", {}, [&](auto image) { icon = std::move(image); });
    // Either queue may hand work to the other, so both are drained in turn until neither holds
    // any; only then is the callback's result read.
    while (pool.pendingCount() > 0 || main.pendingCount() > 0) {
        pool.runAll();
        main.runUntilIdle();
    }
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->size(), QSize(64, 64));
    EXPECT_TRUE(client.cachedRemoteFileIcon("https://example.com/a.png").has_value());
    // A default-constructed directory_iterator is the end, so the distance counts the entries in
    // the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path() / "RemoteIcons"), {}), 1);
}
