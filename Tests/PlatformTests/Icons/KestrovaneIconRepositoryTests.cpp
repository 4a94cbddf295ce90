#include "Platform/Icons/KestrovaneIconRepository.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Base64.hpp"
#include "Platform/Icons/KestrovaneIconDiskRepository.hpp"
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"
#include "Support/ManualExecutor.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Only the category, local path and action vary between the tests' commands; the identity text,
// title and system image stay the same.
LauncherCommand command(CommandCategory category, std::optional<std::string> localPath, CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity("test:command", category),
                           {.title = "Command", .icon = {.systemImage = "star", .localPath = std::move(localPath)}}, {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {std::move(action)});
}

// 100 x 100 with a transparent margin of 25 pixels on every side.
QImage marginedIcon() {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // Pixels 25 to 74 are filled, an opaque square of 50 in the middle. Scaled from 100 to 64, the
    // square becomes 32 pixels wide with margins of 16.
    for (int y = 25; y < 75; ++y) {
        for (int x = 25; x < 75; ++x) {
            image.setPixel(x, y, qRgb(0, 120, 0));
        }
    }
    return image;
}

class KestrovaneIconRepositoryTests : public ::testing::Test {
protected:
    KestrovaneIconRepositoryTests() {
        // The completion is stored and not called, which leaves the download in flight until
        // finishDownloads answers it.
        HTTPDataClient http{.boundedData = [this](const HTTPRequest&, std::int64_t, const CancellationToken&,
                                                  HTTPDataClient::Completion completion) {
            ++downloads;
            pendingDownloads.push_back(std::move(completion));
        }};
        // The disk repository shares the pool with the icon repository, so draining that one pool
        // moves both along.
        auto disk = KestrovaneIconDiskRepository::create(std::make_shared<const KestrovaneIconFileSystem>(),
                                                         std::move(http), root.path() / "RemoteIcons", pool);
        // The requested size is recorded but has no effect on the answer, so any other size in a
        // result comes from the repository's own scaling or trimming.
        WorkspaceIconClient workspace{.iconForFile = [this](const std::string& path, int pixelSize) {
            workspaceRequests.emplace_back(path, pixelSize);
            return workspaceIcon;
        }};
        repository = KestrovaneIconRepository::create(main, pool, std::move(workspace), std::move(disk), 6, 1.0);
    }

    // Runs both queues until they are empty, as work in one may post to the other. A held download
    // is in neither queue, so this returns while one is still in flight.
    void settle() {
        while (pool.pendingCount() > 0 || main.pendingCount() > 0) {
            pool.runAll();
            main.runUntilIdle();
        }
    }

    // Starts `operation` with a completion that records its answer.
    std::shared_ptr<std::optional<KestrovaneIconClient::Image>>
    start(const std::function<void(KestrovaneIconClient::Completion)>& operation) {
        // Two levels of optional keep two outcomes apart: the outer one is empty until the
        // completion runs, and the inner one is empty when the answer is that there is no icon.
        auto answer = std::make_shared<std::optional<KestrovaneIconClient::Image>>();
        operation([answer](KestrovaneIconClient::Image image) { *answer = std::move(image); });
        return answer;
    }

    KestrovaneIconClient::Image answerOf(const std::function<void(KestrovaneIconClient::Completion)>& operation) {
        const auto answer = start(operation);
        settle();
        EXPECT_TRUE(answer->has_value()) << "no answer";
        // A missing answer is recorded as a failure above and then turned into no icon, so the
        // caller can carry on without reading an empty optional.
        return answer->value_or(std::nullopt);
    }

    KestrovaneIconClient::Image commandIcon(const LauncherCommand& launcherCommand) {
        return answerOf([&](auto completion) { repository->commandIcon(launcherCommand, {}, std::move(completion)); });
    }

    void finishDownloads(int status, const Bytes& body) {
        // The list is moved out first because a completion may start another download, and
        // appending to the list during the loop would invalidate its iterators. Such a new
        // download stays pending for the next call.
        auto downloadsNow = std::move(pendingDownloads);
        for (auto& completion : downloadsNow) {
            HTTPResponse response;
            response.statusCode = status;
            completion(HTTPDataResponse{body, response});
        }
        settle();
    }

    TemporaryDirectory root;
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    std::optional<QImage> workspaceIcon = marginedIcon();
    std::vector<std::pair<std::string, int>> workspaceRequests;
    int downloads = 0;
    std::vector<HTTPDataClient::Completion> pendingDownloads;
    std::shared_ptr<KestrovaneIconRepository> repository;
};

} // namespace

TEST(WorkspaceIconKeyTests, JoinsPathSizeAndTrimmingWithTheUnitSeparator) {
    // A hexadecimal escape takes in as many hex digits as follow it, so the 6 and 4 of the size
    // would become part of the separator. Splitting the literal ends the escape after 1F.
    EXPECT_EQ(workspaceIconKey("/a.desktop", QSizeF(64, 64), true), "/a.desktop\x1F"
                                                                    "64.0x64.0\x1Ftrimmed");
    // Without a size the middle part reads native. Sizes are written with a decimal even when
    // whole, so 3 becomes 3.0.
    EXPECT_EQ(workspaceIconKey("/a.desktop", std::nullopt, false), "/a.desktop\x1Fnative\x1Fraw");
    EXPECT_EQ(workspaceIconKey("/b", QSizeF(10.5, 3), false), "/b\x1F"
                                                              "10.5x3.0\x1Fraw");
}

TEST_F(KestrovaneIconRepositoryTests, ApplicationCommandsGetTheTrimmed64PointIconCachedUnderItsOwnKey) {
    const auto application =
        command(CommandCategory::system, std::nullopt, CommandAction::LaunchApplication{"/apps/editor.desktop"});

    const auto icon = commandIcon(application);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->size(), QSize(32, 32)); // drawn at 64 x 64, then its 16-pixel margins trimmed
    EXPECT_EQ(icon->deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(workspaceRequests, (decltype(workspaceRequests){{"/apps/editor.desktop", 64}}));

    // The second request is answered from memory, so the number of desktop requests stays at one.
    EXPECT_TRUE(commandIcon(application).has_value());
    EXPECT_EQ(workspaceRequests.size(), 1u);

    // The same path without size or trimming has a different key, so the trimmed icon cached above
    // must not be returned for it.
    const auto native = answerOf([&](auto completion) {
        repository->workspaceFileIcon("/apps/editor.desktop", std::nullopt, false, {}, std::move(completion));
    });
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->size(), QSize(100, 100)); // the desktop's icon as it came
    // With no size given the desktop is still asked for 32 pixels, but the 100 x 100 answer is not
    // resized to match.
    EXPECT_EQ(workspaceRequests.back(), (std::pair<std::string, int>{"/apps/editor.desktop", 32}));
}

TEST_F(KestrovaneIconRepositoryTests, CommandIconsComeFromTheFileOrTheDesktopByKind) {
    writePng(root.path() / "large.png", 1024, 1024, qRgb(200, 0, 0));
    writeFile(root.path() / "notes.txt", "not an image");
    // The contents are a PNG despite the name. Since the upper-case suffix does not mark a desktop
    // entry, the file is decoded as an image and keeps its 8 x 8 size.
    writePng(root.path() / "Editor.DESKTOP", 8, 8, qRgb(0, 0, 200));
    struct Case {
        const char* name;
        LauncherCommand launcherCommand;
        std::optional<QSize> size;
        bool fromDesktop;
    };
    const auto pngPath = (root.path() / "large.png").string();
    const std::vector<Case> cases = {
        {"image file thumbnailed", command(CommandCategory::extensions, pngPath, CommandAction::OpenStore{}),
         QSize(128, 128), false},
        {"not an image: the desktop's icon",
         command(CommandCategory::extensions, (root.path() / "notes.txt").string(), CommandAction::OpenStore{}),
         QSize(100, 100), true},
        {"file result: always the desktop's icon",
         command(CommandCategory::fileSearch, pngPath, CommandAction::OpenPath{pngPath}), QSize(100, 100), true},
        {"entry suffix is case-sensitive",
         command(CommandCategory::system, (root.path() / "Editor.DESKTOP").string(), CommandAction::OpenStore{}),
         QSize(8, 8), false},
        {"no path at all", command(CommandCategory::system, std::nullopt, CommandAction::OpenStore{}), std::nullopt,
         false},
    };
    for (const auto& testCase : cases) {
        // The repository and its request list last through all the cases, so use of the desktop
        // shows as growth of the list. A desktop case has to name a path not yet asked of the
        // desktop, or the cache could answer it without a new request.
        const auto requestsBefore = workspaceRequests.size();
        const auto icon = commandIcon(testCase.launcherCommand);
        ASSERT_EQ(icon.has_value(), testCase.size.has_value()) << testCase.name;
        if (icon) {
            EXPECT_EQ(icon->size(), *testCase.size) << testCase.name;
        }
        EXPECT_EQ(workspaceRequests.size() > requestsBefore, testCase.fromDesktop) << testCase.name;
    }
}

TEST_F(KestrovaneIconRepositoryTests, LocalFilesOverTheLimitOrTheCacheCostAreNotKept) {
    const auto oversized = root.path() / "oversized.png";
    writePng(oversized, 4, 4, qRgb(1, 2, 3));
    // The file still starts with a valid 4 x 4 PNG, so it is the length, one byte over the limit,
    // that gets it refused.
    std::filesystem::resize_file(oversized, KestrovaneIconRepository::maximumLocalFileBytes + 1);
    EXPECT_FALSE(answerOf([&](auto completion) {
                     repository->localAssetFileIcon(oversized.string(), {}, std::move(completion));
                 }).has_value());

    // 3600 x 3600 pixels cost about 49 MiB, more than the file cache holds: returned, not kept.
    struct Case {
        const char* name;
        int side;
        bool keptInMemory;
    };
    // A single colour compresses well, so even the large image is a small file. It passes the file
    // limit and meets only the limit on decoded cost, at 3600 x 3600 x 4 bytes.
    for (const auto& testCase : {Case{"small", 64, true}, Case{"costlier than the cache", 3600, false}}) {
        const auto path = root.path() / (std::string(testCase.name) + ".png");
        writePng(path, testCase.side, testCase.side, qRgb(9, 9, 9));
        const auto first =
            answerOf([&](auto completion) { repository->localAssetFileIcon(path, {}, std::move(completion)); });
        ASSERT_TRUE(first.has_value()) << testCase.name;
        EXPECT_EQ(first->width(), testCase.side) << testCase.name;
        // With the file gone, memory is the only place the second answer can come from.
        std::filesystem::remove(path);
        const auto again =
            answerOf([&](auto completion) { repository->localAssetFileIcon(path, {}, std::move(completion)); });
        EXPECT_EQ(again.has_value(), testCase.keptInMemory) << testCase.name;
    }
}

TEST_F(KestrovaneIconRepositoryTests, RemoteIconsLoadOncePerAddressAndStayInMemoryOnlyAfterSuccess) {
    const std::string url = "https://example.com/logo.png";
    EXPECT_FALSE(repository->cachedRemoteFileIcon(url).has_value());

    const auto first = start([&](auto completion) { repository->remoteFileIcon(url, {}, std::move(completion)); });
    // Asked before any work has run, this request has to join the first one, and both completions
    // are answered by a single download.
    const auto second = start([&](auto completion) { repository->remoteFileIcon(url, {}, std::move(completion)); });
    settle();
    EXPECT_EQ(downloads, 1);
    // The body is a valid PNG, so the 404 status alone must make the load fail.
    finishDownloads(404, pngBytes(16, 16, qRgb(1, 1, 1)));
    ASSERT_TRUE(first->has_value() && second->has_value());
    EXPECT_FALSE(first->value().has_value());
    EXPECT_FALSE(second->value().has_value());
    EXPECT_FALSE(repository->cachedRemoteFileIcon(url).has_value());

    const auto retry = start([&](auto completion) { repository->remoteFileIcon(url, {}, std::move(completion)); });
    settle();
    EXPECT_EQ(downloads, 2); // failures are not remembered
    // The longer side is brought down to 128 and the other follows in proportion: 150 x 128 / 300
    // = 64.
    finishDownloads(200, pngBytes(300, 150, qRgb(0, 0, 255)));
    ASSERT_TRUE(retry->has_value() && retry->value().has_value());
    EXPECT_EQ(retry->value()->size(), QSize(128, 64));
    EXPECT_TRUE(repository->cachedRemoteFileIcon(url).has_value());
}

TEST_F(KestrovaneIconRepositoryTests, DataAddressesDecodeInMemoryWithoutTheNetworkOrTheDisk) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                            R"(<circle cx="32" cy="32" r="32" fill="#59d499"/></svg>)";
    // One address carries percent-encoded text and the other base64, so both encodings of a data
    // address are covered.
    const std::string avatar = "data:image/svg+xml," + percentEncoded(svg);
    const std::string disc = "data:image/png;base64," + base64Encoded(pngBytes(300, 150, qRgb(0, 0, 255)));
    const auto drawn =
        answerOf([&](auto completion) { repository->remoteFileIcon(avatar, {}, std::move(completion)); });
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), QSize(64, 64));
    // The centre lies well inside the circle, where antialiasing at the edge cannot alter the
    // colour.
    EXPECT_EQ(QColor(drawn->pixel(32, 32)), QColor(0x59, 0xd4, 0x99));
    const auto scaled = answerOf([&](auto completion) { repository->remoteFileIcon(disc, {}, std::move(completion)); });
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), QSize(128, 64)) << "normalised as a fetched icon is";
    EXPECT_TRUE(repository->cachedRemoteFileIcon(avatar).has_value());

    // The first address holds a type that is not an image and the second holds invalid base64.
    // Both must still be answered, with no icon, since answerOf fails when the completion does not
    // run.
    for (const auto* refused : {"data:text/html,%3Cb%3Ehi%3C%2Fb%3E", "data:image/png;base64,****"}) {
        EXPECT_FALSE(answerOf([&](auto completion) { repository->remoteFileIcon(refused, {}, std::move(completion)); }))
            << refused;
    }
    EXPECT_EQ(downloads, 0);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "RemoteIcons")) << "nothing is written to the icon cache";
}

TEST_F(KestrovaneIconRepositoryTests, CancelledRequestsAreNeverAnswered) {
    const CancellationToken token;
    const auto answer = start([&](auto completion) {
        repository->workspaceFileIcon("/apps/editor.desktop", QSizeF(64, 64), true, token, std::move(completion));
    });
    // Cancelled before either queue has run, so the request is still waiting when settle starts.
    token.cancel();
    settle();
    // The outer optional is tested here: the completion must not run at all, not even to report
    // that there is no icon.
    EXPECT_FALSE(answer->has_value());
}
