/*
 * Checks the icon repository's path from address to icon: a stored file is used if it can be
 * normalised, otherwise the icon is downloaded, normalised, stored under a digest of its address
 * and returned. The HTTP client is a lambda that records each request and answers from a
 * replaceable function, so the tests can count downloads and choose their outcome. Work waits in a
 * manual pool until the iconData helper runs it. The pruning tests call the limit check directly
 * on files whose dates and sizes they set.
 */
#include "Platform/Icons/KestrovaneIconDiskRepository.hpp"

#include "KestrovaneImages/KestrovaneIconNormalization.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

constexpr std::int64_t mebibyte = 1 << 20;
constexpr const char* iconURL = "https://example.com/icon.png?size=1";

HTTPDataResult okResponse(Bytes body, int status = 200) {
    HTTPResponse response;
    response.statusCode = status;
    // Taken before the body is moved away below, so the announced length matches the real one
    // unless a test changes it.
    response.expectedContentLength = static_cast<std::int64_t>(body.size());
    return HTTPDataResponse{std::move(body), response};
}

// A 512 x 256 PNG whose normalised form differs from it.
Bytes framedPng() {
    QImage image(512, 256, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // An opaque block of 256 x 128 pixels centred on a transparent canvas, which leaves a margin
    // for normalisation to act on.
    for (int y = 64; y < 192; ++y) {
        for (int x = 128; x < 384; ++x) {
            image.setPixel(x, y, qRgb(30, 60, 90));
        }
    }
    return *KestrovaneIconNormalization::pngData(image);
}

// A valid 4100 x 4100 grey PNG: small on the wire, but more pixels than any icon decode may hold.
Bytes overCapPng() {
    // 4100 x 4100 is 16,810,000 pixels, yet a single grey value compresses to very little, so the
    // byte limit cannot be what refuses it.
    QImage image(4100, 4100, QImage::Format_Grayscale8);
    image.fill(0);
    return *KestrovaneIconNormalization::pngData(image);
}

class KestrovaneIconDiskRepositoryTests : public ::testing::Test {
protected:
    KestrovaneIconDiskRepositoryTests() {
        repository = KestrovaneIconDiskRepository::create(
            std::make_shared<const KestrovaneIconFileSystem>(),
            HTTPDataClient{.boundedData =
                               [this](const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken&,
                                      HTTPDataClient::Completion completion) {
                                   requests.push_back(request);
                                   limits.push_back(maximumBytes);
                                   // Answers within the call itself, so a download needs no
                                   // waiting beyond running the pool.
                                   completion(respond(request));
                               }},
            folder(), pool);
    }

    std::filesystem::path folder() const { return root.path() / "Kestrovane/RemoteIcons"; }
    std::filesystem::path fileOf(const std::string& url) const { return folder() / sha256PNGFilename(url); }

    // Turns the asynchronous request into a plain call. The completion writes to locals by
    // reference, which works because the pool is run to its end before they go out of scope.
    std::optional<Bytes> iconData(const std::string& url) {
        std::optional<Bytes> answer;
        bool answered = false;
        repository->iconData(url, {}, [&](std::optional<Bytes> data) {
            answer = std::move(data);
            answered = true;
        });
        pool.runAll();
        EXPECT_TRUE(answered);
        return answer;
    }

    TemporaryDirectory root;
    ManualWorkerPool pool;
    std::vector<HTTPRequest> requests;
    std::vector<std::int64_t> limits;
    // Looked up at each request, so a test can replace it between two calls.
    std::function<HTTPDataResult(const HTTPRequest&)> respond = [](const HTTPRequest&) {
        return okResponse(framedPng());
    };
    // Declared last and therefore released first, before the pool, the lists and the function that
    // its HTTP lambda reaches through `this`.
    std::shared_ptr<KestrovaneIconDiskRepository> repository;
};

} // namespace

TEST_F(KestrovaneIconDiskRepositoryTests, DownloadsOnceAndStoresTheNormalisedIconUnderTheDigestOfItsAddress) {
    const auto data = iconData(iconURL);
    ASSERT_TRUE(data.has_value());
    // The raw download differs from its normalised form, so this also shows that the returned data
    // was normalised.
    EXPECT_EQ(*data, *KestrovaneIconNormalization::normalizedIconData(framedPng()));
    EXPECT_EQ(readBytes(fileOf(iconURL)), *data);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, iconURL);
    EXPECT_EQ(requests[0].timeout, std::chrono::seconds(8));
    EXPECT_EQ(requests[0].headers,
              (decltype(requests[0].headers){{"User-Agent", KestrovaneIconDiskRepository::userAgent}}));
    // The download limit handed to the client is the same 8 MiB that bounds stored files further
    // down.
    EXPECT_EQ(limits[0], 8 * mebibyte);

    EXPECT_EQ(iconData(iconURL), data); // from the folder
    EXPECT_EQ(requests.size(), 1u);

    EXPECT_TRUE(iconData("https://example.com/icon.png?size=2").has_value()); // another query, another file
    EXPECT_EQ(requests.size(), 2u);
    // Exactly two entries also means that writing left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 2);
}

TEST_F(KestrovaneIconDiskRepositoryTests, StoresNothingForFailuresAndImagesItMayNotDecode) {
    struct Case {
        const char* name;
        HTTPDataResult result;
        bool stored;
    };
    // Changes only the announced length. The body stays small, so a refusal can come from the
    // announcement alone.
    auto announcing = [](std::int64_t length) {
        auto result = okResponse(framedPng());
        std::get<HTTPDataResponse>(result).response.expectedContentLength = length;
        return result;
    };
    // The statuses sit on the edges: 200 and 399 are accepted, 199 is not. The remaining cases
    // fail by size, connection or content.
    const std::vector<Case> cases = {
        {"200", okResponse(framedPng(), 200), true},
        {"304", okResponse(framedPng(), 304), true},
        {"399", okResponse(framedPng(), 399), true},
        {"199", okResponse(framedPng(), 199), false},
        {"404", okResponse(framedPng(), 404), false},
        {"announced 9 MiB", announcing(9 * mebibyte), false},
        {"body over the limit", HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum), false},
        {"no connection", HTTPDataError(HTTPDataError::Kind::cannotConnectToHost), false},
        {"not an image", okResponse(Bytes{'<', 'h', 't', 'm', 'l', '>'}), false},
        {"over the pixel cap", okResponse(overCapPng()), false},
    };
    int index = 0;
    for (const auto& testCase : cases) {
        // A new address for each case, as a file stored by an earlier one would otherwise answer
        // without a request.
        const std::string url = "https://example.com/" + std::to_string(index++);
        respond = [&testCase](const HTTPRequest&) { return testCase.result; };
        EXPECT_EQ(iconData(url).has_value(), testCase.stored) << testCase.name;
        EXPECT_EQ(std::filesystem::exists(fileOf(url)), testCase.stored) << testCase.name;
    }
}

TEST_F(KestrovaneIconDiskRepositoryTests, StoredFilesThatFailToNormaliseAreDeletedAndFetchedAgain) {
    struct Case {
        const char* name;
        Bytes stored;
    };
    Bytes oversized = pngBytes(8, 8, qRgb(1, 2, 3));
    // Pads a valid PNG with zeros to 8,388,609 bytes, one more than 8 MiB, so its size and not its
    // header makes it unusable.
    oversized.resize(8 * mebibyte + 1);
    const std::vector<Case> cases = {
        {"corrupt", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0}},
        {"8 MiB plus one byte", oversized},
    };
    for (const auto& testCase : cases) {
        writeBytes(fileOf(iconURL), testCase.stored);
        respond = [](const HTTPRequest&) { return okResponse(pngBytes(300, 300, qRgb(4, 5, 6))); };
        // The request list grows across the cases, so the count is compared with its value just
        // before the call.
        const auto before = requests.size();
        const auto data = iconData(iconURL);
        ASSERT_TRUE(data.has_value()) << testCase.name;
        EXPECT_EQ(requests.size(), before + 1) << testCase.name;
        EXPECT_EQ(readBytes(fileOf(iconURL)), *data) << testCase.name;

        // A damaged file whose download fails leaves nothing behind.
        writeBytes(fileOf(iconURL), testCase.stored);
        // An empty body with status 500 makes the replacement fail, which must not bring the
        // damaged file back.
        respond = [](const HTTPRequest&) { return okResponse({}, 500); };
        EXPECT_FALSE(iconData(iconURL).has_value()) << testCase.name;
        EXPECT_FALSE(std::filesystem::exists(fileOf(iconURL))) << testCase.name;
    }
}

TEST_F(KestrovaneIconDiskRepositoryTests, StoredFileInAnOlderFormIsRewrittenWithoutTheNetwork) {
    // A readable PNG that is not yet in normalised form, as opposed to the damaged files above: it
    // is converted in place and needs no download.
    writeBytes(fileOf(iconURL), framedPng());
    const auto data = iconData(iconURL);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, *KestrovaneIconNormalization::normalizedIconData(framedPng()));
    EXPECT_EQ(readBytes(fileOf(iconURL)), *data);
    EXPECT_TRUE(requests.empty());
}

TEST_F(KestrovaneIconDiskRepositoryTests, PruningKeepsTheNewestFilesWithinCountAndBytes) {
    // 256 older files, one second apart; the download makes the 257th.
    std::filesystem::create_directories(folder());
    // The dates rise with the index, which makes 0.png the oldest and the first to go.
    for (int index = 0; index < 256; ++index) {
        const auto file = folder() / (std::to_string(index) + ".png");
        writeFile(file, "x");
        setModificationTime(file, 1'000'000 + index);
    }
    // The download is dated now and so is the newest. With 257 files and room for 256, only 0.png
    // is removed.
    ASSERT_TRUE(iconData(iconURL).has_value());
    EXPECT_FALSE(std::filesystem::exists(folder() / "0.png"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "1.png"));
    EXPECT_TRUE(std::filesystem::exists(fileOf(iconURL)));

    // The file being kept counts first, even when it is the oldest.
    writeFile(folder() / "oldest.png", "x");
    // The folder was back at 256 files, and this one makes 257 again. By date it would be the one
    // to go; because it is passed as the file to keep, 1.png goes instead.
    setModificationTime(folder() / "oldest.png", 1);
    repository->enforceLimits(folder() / "oldest.png");
    EXPECT_TRUE(std::filesystem::exists(folder() / "oldest.png"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "2.png"));
}

TEST_F(KestrovaneIconDiskRepositoryTests, PruningRemovesAFileTooLargeForTheRestEvenWhenASmallerOneFollows) {
    std::filesystem::create_directories(folder());
    // Counted from the newest, with one byte for kept.png: a and b reach 60 MiB, c would make 65
    // and is removed, d makes 63 and stays. The example therefore needs a total limit of at least
    // 63 MiB and one byte, but less than 65 MiB and one byte.
    const std::vector<std::pair<const char*, std::int64_t>> files = {
        {"a.png", 30 * mebibyte}, {"b.png", 30 * mebibyte}, {"c.png", 5 * mebibyte}, {"d.png", 3 * mebibyte}};
    std::int64_t date = 2'000'000;
    for (const auto& [name, size] : files) {
        writeFile(folder() / name, "");
        std::filesystem::resize_file(folder() / name, static_cast<std::uintmax_t>(size)); // sparse
        // Set after resizing, since resizing changes the modification time as well. Counting down
        // makes a.png the newest and d.png the oldest.
        setModificationTime(folder() / name, date--);
    }
    // A folder and a hidden file lie beside the icons to show that pruning leaves both alone.
    std::filesystem::create_directory(folder() / "folder");
    writeFile(folder() / ".hidden", "kept");
    writeFile(folder() / "kept.png", "x");

    repository->enforceLimits(folder() / "kept.png");

    for (const auto* kept : {"kept.png", "a.png", "b.png", "d.png", "folder", ".hidden"}) {
        EXPECT_TRUE(std::filesystem::exists(folder() / kept)) << kept;
    }
    EXPECT_FALSE(std::filesystem::exists(folder() / "c.png"));
}

TEST_F(KestrovaneIconDiskRepositoryTests, AnIconTheFolderCannotKeepIsShownAllTheSameAndTheFailureLogged) {
    // A plain file takes the folder's path, so nothing can be stored beneath it.
    writeFile(folder(), "a file where the folder goes");
    // Created before the request so that it catches the warning logged during it.
    const LogCapture log;
    const auto data = iconData(iconURL);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, *KestrovaneIconNormalization::normalizedIconData(framedPng()));
    const auto lines = log.lines("Icons");
    // A failed store is reported once, with the icon's file name, and does not cost the caller the
    // image.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::warning);
    EXPECT_TRUE(lines[0].message.starts_with("Could not keep the downloaded icon " + sha256PNGFilename(iconURL)))
        << lines[0].message;
}
