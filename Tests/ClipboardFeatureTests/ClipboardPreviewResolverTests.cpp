/*
 * Exercises the resolver that fetches and remembers remote images, page previews and site icons. A
 * lookup returns at once with what is known and, where something is missing, queues a request that
 * the fake holds until the test answers it. Settling runs the queued work, so the tests place it
 * deliberately to catch a download or a file write halfway. Two counters record the resolver's
 * callbacks, and the files in the previews folder show what was really stored.
 */
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "ClipboardPreviewSourcesFake.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
namespace support = kestrovane::test;

namespace {

const std::string imageLink = "https://cdn.example.com/cat.png";
const std::string pageLink = "https://news.example.com/story";

// The sizes come back in the expected preview, so 640 and 480 there prove that they were taken
// from the answer.
ClipboardRemoteImagePreviewPayload payload() {
    return {{0x89, 'P', 'N', 'G'}, 640, 480};
}

// Dereferences the parse result unchecked, so it must be given text that parses as a URL.
URL validURL(const std::string& text) {
    return *URL::parsed(text);
}

class ClipboardPreviewResolverTests : public ::testing::Test, protected support::ClipboardHistoryStorage {
protected:
    // Members are initialised before this body runs, so the resolver already exists. The first
    // counter follows announced changes in general, the second just images that were stored.
    ClipboardPreviewResolverTests() {
        resolver->setOnResolved([this] { ++resolvedCalls; });
        resolver->setOnRemoteImageStored([this] { ++storedCalls; });
    }

    [[nodiscard]] fs::path previewFile(const std::string& imageURL) const {
        return locations.remotePreviewsFolder() / sha256PNGFilename(imageURL);
    }

    // Asks for the image, lets the download run and answers it.
    void storePreview(const std::string& imageURL) {
        // Also confirms that the image was unknown beforehand; had it been known, no request would
        // be waiting to be answered below.
        EXPECT_EQ(resolver->remoteImagePreview(validURL(imageURL)), std::nullopt);
        settle();
        support::HeldPreviewSources::answer(sources.images, std::optional(payload()));
        settle();
    }

    support::HeldPreviewSources sources;
    // Held by pointer so that a test can destroy the resolver while its requests are still
    // outstanding in the fake, which outlives it.
    std::unique_ptr<ClipboardPreviewResolver> resolver =
        std::make_unique<ClipboardPreviewResolver>(ClipboardPreviewResolver::Dependencies{
            .remoteImagePreviewsDirectory = locations.remotePreviewsFolder(),
            .persistence = repository,
            .sources = sources.sources(),
            .fileExists = [](const std::string& path) { return fs::exists(path); },
            .pool = pool,
            .main = main,
        });
    int resolvedCalls = 0;
    int storedCalls = 0;
};

} // namespace

TEST_F(ClipboardPreviewResolverTests, OneImageIsDownloadedOnceAndStoredUnderItsDigest) {
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    // Asked a second time before anything has run, so the resolver has to recognise a download
    // that is pending, not one that is finished.
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    ASSERT_EQ(sources.images.size(), 1U);
    support::HeldPreviewSources::answer(sources.images, std::optional(payload()));
    settle();

    const ClipboardRemoteImagePreview expected{sha256PNGFilename(imageLink), 640, 480};
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), expected);
    EXPECT_TRUE(fs::exists(previewFile(imageLink)));
    EXPECT_EQ(storedCalls, 1);
    EXPECT_EQ(resolvedCalls, 1);
    settle();
    // The lookup after storing must not have queued another download; settling first would have
    // brought one to light.
    EXPECT_TRUE(sources.images.empty());
}

// The file is written before the first lookup, as if left from an earlier run. The resolver has no
// answer to take sizes from, so both stay empty, and it requests no download.
TEST_F(ClipboardPreviewResolverTests, AFileFoundOnDiskIsUsedWithoutSizes) {
    support::writeFile(previewFile(imageLink), "png");
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)),
              (ClipboardRemoteImagePreview{sha256PNGFilename(imageLink), std::nullopt, std::nullopt}));
    settle();
    EXPECT_TRUE(sources.images.empty());
}

TEST_F(ClipboardPreviewResolverTests, ADeletedPreviewIsDownloadedAgain) {
    storePreview(imageLink);
    // The resolver still remembers this image, so the next lookup has to notice that the file is
    // gone instead of returning the remembered name.
    fs::remove(previewFile(imageLink));

    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    EXPECT_EQ(sources.images.size(), 1U);
}

TEST_F(ClipboardPreviewResolverTests, AFailedImageIsNotAskedForAgainUntilAReset) {
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    // An empty answer stands for a failed download. The failure is remembered, so the next lookup
    // queues nothing until the reset clears that memory.
    support::HeldPreviewSources::answer(sources.images, std::optional<ClipboardRemoteImagePreviewPayload>());
    settle();
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    EXPECT_TRUE(sources.images.empty());

    resolver->resetRemoteImages(1);
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    EXPECT_EQ(sources.images.size(), 1U);
}

TEST_F(ClipboardPreviewResolverTests, ADownloadFinishingAfterAResetLeavesNothingBehind) {
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    // Taken out of the fake so that its completion can be called after the reset, as a download
    // that ignores cancellation would do.
    auto late = std::move(sources.images.front());
    sources.images.clear();
    resolver->resetRemoteImages(1);
    EXPECT_TRUE(late.token.isCancelled());
    late.completion(payload());
    settle();

    EXPECT_FALSE(fs::exists(previewFile(imageLink)));
    EXPECT_EQ(storedCalls, 0);
    // The late answer must not be remembered either; otherwise this lookup would return a preview.
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
}

TEST_F(ClipboardPreviewResolverTests, APreviewWrittenWhileAResetHappensIsDeletedAgain) {
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    settle();
    support::HeldPreviewSources::answer(sources.images, std::optional(payload()));
    main.runUntilIdle(); // the write is queued on the pool, not yet done
    // The reset falls between the delivered answer and the file write. Settling before it would
    // finish the write first and test a different case.
    resolver->resetRemoteImages(1);
    settle();

    EXPECT_FALSE(fs::exists(previewFile(imageLink)));
    // The write belonged to the state before the reset, so it must not be announced as a stored
    // image.
    EXPECT_EQ(storedCalls, 0);
}

TEST_F(ClipboardPreviewResolverTests, LinkPreviewsAreAskedAgainUntilOneIsFoundAndOnlyChangesAreAnnounced) {
    EXPECT_EQ(resolver->linkPreview(pageLink), std::nullopt);
    settle();
    // Unlike a failed image, an empty link preview does not block later requests. It changes
    // nothing visible, so the change counter stays at 0 and the next lookup asks again.
    support::HeldPreviewSources::answer(sources.linkPreviews, std::optional<ClipboardWebsiteLinkPreview>());
    settle();
    EXPECT_EQ(resolvedCalls, 0);

    EXPECT_EQ(resolver->linkPreview(pageLink), std::nullopt);
    settle();
    const ClipboardWebsiteLinkPreview story{"Story", validURL("https://news.example.com/thumb.jpg")};
    support::HeldPreviewSources::answer(sources.linkPreviews, std::optional(story));
    settle();
    EXPECT_EQ(resolvedCalls, 1);
    EXPECT_EQ(resolver->linkPreview(pageLink), story);
    // The thumbnail is fetched as soon as the preview names it.
    ASSERT_EQ(sources.images.size(), 1U);
    EXPECT_EQ(sources.images.front().url, "https://news.example.com/thumb.jpg");
    // A link without an extension may be an image too, so its own name counts.
    EXPECT_EQ(resolver->activeRemoteImageFilenames({pageLink, "plain", imageLink}),
              (std::set<std::string>{sha256PNGFilename("https://news.example.com/thumb.jpg"),
                                     sha256PNGFilename(pageLink), sha256PNGFilename(imageLink)}));
}

TEST_F(ClipboardPreviewResolverTests, ASiteIconStartsAsTheFaviconAndBecomesTheOneFound) {
    // The favicon address is derived from the link's host and returned immediately, while a search
    // for the site's own icon is queued behind it.
    EXPECT_EQ(resolver->websiteIcon(pageLink), "https://news.example.com/favicon.ico");
    settle();
    ASSERT_EQ(sources.icons.size(), 1U);
    support::HeldPreviewSources::answer(sources.icons, std::optional(validURL("https://news.example.com/touch.png")));
    settle();
    EXPECT_EQ(resolver->websiteIcon(pageLink), "https://news.example.com/touch.png");
    EXPECT_EQ(resolvedCalls, 1);
}

TEST_F(ClipboardPreviewResolverTests, LongTextsYieldNoCandidatePreviewOrIcon) {
    const std::string padding(8200, 'a');
    // The link has 31 characters, so this text is 8232 long and is refused, whereas the next one,
    // at 2132, still yields the link. The limit on the whole text therefore lies between those
    // two.
    EXPECT_EQ(ClipboardPreviewResolver::remoteImageCandidate(imageLink + " " + padding), std::nullopt);
    EXPECT_TRUE(ClipboardPreviewResolver::remoteImageCandidate(imageLink + " " + padding.substr(0, 2100)));

    // Here the link itself is 2133 characters long. That is about the length of the accepted text
    // above, so links are held to a tighter limit than the text around them.
    const auto longPage = pageLink + "?q=" + std::string(2100, 'b');
    EXPECT_EQ(resolver->linkPreview(longPage), std::nullopt);
    EXPECT_EQ(resolver->websiteIcon(longPage), std::nullopt);
    // Settling first makes the empty queues meaningful, because a request would otherwise still be
    // waiting to run.
    settle();
    EXPECT_TRUE(sources.linkPreviews.empty());
    EXPECT_TRUE(sources.icons.empty());
}

TEST_F(ClipboardPreviewResolverTests, DestroyingTheResolverCancelsItsWork) {
    EXPECT_EQ(resolver->remoteImagePreview(validURL(imageLink)), std::nullopt);
    EXPECT_EQ(resolver->linkPreview(pageLink), std::nullopt);
    settle();
    // Both requests are already held by the fake at this point, so cancellation has to reach them
    // through their tokens.
    resolver.reset();
    EXPECT_TRUE(sources.images.front().token.isCancelled());
    EXPECT_TRUE(sources.linkPreviews.front().token.isCancelled());
    // Answers after the resolver is gone. The completion must neither touch the destroyed object
    // nor write the preview file.
    sources.images.front().completion(payload());
    settle();
    EXPECT_FALSE(fs::exists(previewFile(imageLink)));
}
