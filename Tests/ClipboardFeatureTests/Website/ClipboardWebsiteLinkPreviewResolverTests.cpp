/*
 * Checks the chain of steps that turns a page address into a title and a thumbnail: first the
 * oEmbed answer of a known service, where there is one, then what the page itself says.
 * resolvedPreview runs the whole resolver over FakeWebsites and reduces the answer to a Preview of
 * two optional texts. A test registers the answers it wants and leaves out the others, which makes
 * those requests fail. Some tests also read the recorded request lines to see where the chain
 * stopped.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteLinkPreviewResolver.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteMetadataResolver.hpp"
#include "FakeWebsites.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

struct Preview {
    std::optional<std::string> title;
    std::optional<std::string> thumbnail;

    bool operator==(const Preview&) const = default;
};

// GoogleTest finds this operator through the namespace of Preview, so the two must stay together;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& stream, const Preview& preview) {
    return stream << preview.title.value_or("(no title)") << " | " << preview.thumbnail.value_or("(no thumbnail)");
}

std::optional<Preview> resolvedPreview(FakeWebsites& websites, const std::string& page) {
    // An empty result means that the resolver gave no preview, while a Preview with two empty
    // fields means that it gave one without content. The separate flag tells an answer of nothing
    // from no answer at all.
    std::optional<Preview> result;
    bool answered = false;
    ClipboardWebsiteMetadataResolver::over(websites.client())
        .previewResolver.resolvePreview(
            *URL::parsed(page), CancellationToken(), [&](std::optional<ClipboardWebsiteLinkPreview> preview) {
                answered = true;
                if (preview) {
                    result = Preview{preview->title, preview->thumbnailURL
                                                         ? std::optional(preview->thumbnailURL->absoluteString())
                                                         : std::nullopt};
                }
            });
    EXPECT_TRUE(answered);
    return result;
}

FakeAnswer json(std::string body) {
    return {.contentType = "application/json", .body = std::move(body)};
}

const std::string thumbs = "https://i.ytimg.com/vi/abc/";

} // namespace

TEST(ClipboardWebsiteLinkPreviewResolverTests, GenericPagesGetTheirTitleWithoutThumbnail) {
    FakeWebsites websites;
    // The 130 letters are cut to 118 and three dots. The page does declare an image, which must
    // stay unused for a generic page.
    websites.answer("https://e.org/article", {.body = "<title>" + std::string(130, 'a') +
                                                      R"(</title><meta property="og:image" content="/i.png">)"});
    EXPECT_EQ(resolvedPreview(websites, "https://e.org/article"),
              (Preview{std::string(118, 'a') + "...", std::nullopt}));
    EXPECT_EQ(resolvedPreview(websites, "https://e.org/missing"), std::nullopt);
}

TEST(ClipboardWebsiteLinkPreviewResolverTests, VideosPreferTheBestThumbnailThatAnswers) {
    const std::string oEmbedWatch =
        "https://www.youtube.com/oembed?format=json&url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3Dabc";
    const std::string oEmbedShort = "https://www.youtube.com/oembed?format=json&url=https%3A%2F%2Fyoutu.be%2Fabc";
    const std::string oEmbedShorts =
        "https://www.youtube.com/oembed?format=json&url=https%3A%2F%2Fm.youtube.com%2Fshorts%2Fabc";
    const std::string answer =
        R"({"title": " A  video ", "thumbnail_url": "https://i.ytimg.com/vi/abc/hqdefault.jpg"})";
    struct Case {
        std::string name;
        std::vector<std::string> answeringFiles;
        std::optional<std::string> thumbnail;
    };
    // Better files come first, so maxresdefault.jpg wins although hqdefault.jpg answers too. When
    // no file answers, the thumbnail_url from the oEmbed answer is used instead.
    const std::vector<Case> cases = {
        {"best file", {"maxresdefault.jpg", "hqdefault.jpg"}, thumbs + "maxresdefault.jpg"},
        {"second best by GET", {"hq720.jpg"}, thumbs + "hq720.jpg"},
        {"none answers: the oEmbed thumbnail", {}, "https://i.ytimg.com/vi/abc/hqdefault.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& page :
             {"https://www.youtube.com/watch?v=abc", "https://youtu.be/abc", "https://m.youtube.com/shorts/abc"}) {
            FakeWebsites websites;
            // All three forms are registered for each page, so one loop serves the watch,
            // short-link and shorts addresses alike.
            for (const auto& endpoint : {oEmbedWatch, oEmbedShort, oEmbedShorts}) {
                websites.answer(endpoint, json(answer));
            }
            for (const auto& file : c.answeringFiles) {
                // Here hq720.jpg answers to GET alone, so its case passes only if a failed HEAD is
                // followed by a GET.
                websites.answer(thumbs + file, {.contentType = "image/jpeg"}, file == "hq720.jpg" ? "GET" : "HEAD");
            }
            EXPECT_EQ(resolvedPreview(websites, page), (Preview{"A video", c.thumbnail})) << page;
        }
    }
}

TEST(ClipboardWebsiteLinkPreviewResolverTests, FailedOEmbedFallsToTheTitleStep) {
    FakeWebsites websites;
    // No oEmbed answer is registered, so the page's title is used, and no thumbnail comes with it.
    websites.answer("https://www.youtube.com/watch?v=abc", {.body = "<title>Page title</title>"});
    EXPECT_EQ(resolvedPreview(websites, "https://www.youtube.com/watch?v=abc"), (Preview{"Page title", std::nullopt}));
}

TEST(ClipboardWebsiteLinkPreviewResolverTests, SocialPostsTakeTheirTextOrTitleAndThePageImage) {
    const std::string endpoint =
        "https://publish.twitter.com/oembed?omit_script=true&url=https%3A%2F%2Fx.com%2Fs%2Fstatus%2F1";
    const std::string page = R"(<title>Page</title><meta name="twitter:image" content="/card.jpg">)";
    struct Case {
        std::string name;
        std::optional<std::string> oEmbed;
        std::string page;
        std::optional<Preview> preview;
    };
    // The title comes from the embed text, else from title, else from author_name. A title that is
    // present but blank still hides the author, so that case ends with the page's own title. The
    // image is taken from the page even when the text came from oEmbed. The json delimiter is
    // needed because the first text contains a parenthesis followed by a quote.
    const std::vector<Case> cases = {
        {"embed text", R"json({"html": "<p>Hello <a href=\"#\">all</a></p>&mdash; S (@s)", "title": "T"})json", page,
         Preview{"Hello all", "https://x.com/card.jpg"}},
        {"empty embed text takes the title", R"({"html": "<p></p>", "title": "T", "author_name": "A"})", page,
         Preview{"T", "https://x.com/card.jpg"}},
        {"missing title takes the author", R"({"html": "", "author_name": "A"})", page,
         Preview{"A", "https://x.com/card.jpg"}},
        {"blank title stays blank and the page title fills in", R"({"title": "  ", "author_name": "A"})", page,
         Preview{"Page", "https://x.com/card.jpg"}},
        {"no oEmbed: page title and image", std::nullopt, page, Preview{"Page", "https://x.com/card.jpg"}},
        {"nothing at all", std::nullopt, "<p>no title</p>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebsites websites;
        // Without a registered answer the endpoint fails, which is how a case stands for a service
        // that cannot be reached.
        if (c.oEmbed) {
            websites.answer(endpoint, json(*c.oEmbed));
        }
        websites.answer("https://x.com/s/status/1", {.body = c.page});
        EXPECT_EQ(resolvedPreview(websites, "https://x.com/s/status/1"), c.preview);
        // The page is read once, whatever it serves.
        const auto requests = websites.requestLines();
        // One read has to serve both the image and the title. Only the case that ends without a
        // preview expects a second one.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET https://x.com/s/status/1"), c.preview ? 1 : 2);
    }
}

TEST(ClipboardWebsiteLinkPreviewResolverTests, PhotoPostsAreAskedInTheirCanonicalForm) {
    FakeWebsites websites;
    // The link below says reels/R1, but the service is asked about the singular form, under www
    // and with a closing slash.
    websites.answer("https://www.instagram.com/api/v1/oembed/?url=https%3A%2F%2Fwww.instagram.com%2Freel%2FR1%2F",
                    json(R"({"title": "Reel", "thumbnail_url": "https://cdn.example/t.jpg"})"));
    websites.answer("https://www.instagram.com/someone/", {.body = "<title>Profile</title>"});
    EXPECT_EQ(resolvedPreview(websites, "https://instagram.com/reels/R1"),
              (Preview{"Reel", "https://cdn.example/t.jpg"}));
    // A thumbnail is loaded over the web only.
    websites.answer("https://www.instagram.com/api/v1/oembed/?url=https%3A%2F%2Fwww.instagram.com%2Freel%2FR2%2F",
                    json(R"({"title": "Reel", "thumbnail_url": "file:///etc/passwd"})"));
    // Losing the thumbnail does not cost the preview its title.
    EXPECT_EQ(resolvedPreview(websites, "https://instagram.com/reels/R2"), (Preview{"Reel", std::nullopt}));
    EXPECT_EQ(resolvedPreview(websites, "https://www.instagram.com/someone/"), (Preview{"Profile", std::nullopt}));
    // A profile is not a post, so its own page is read for the title. The fake still holds the
    // lines of the earlier calls, hence the look at the last one.
    EXPECT_EQ(websites.requestLines().back(), "GET https://www.instagram.com/someone/");
}

TEST(ClipboardWebsiteLinkPreviewResolverTests, AnEmptyMusicPreviewEndsTheChain) {
    FakeWebsites websites;
    // An empty object still counts as an answer. It gives a Preview with neither field rather than
    // no preview, so the title step is not reached and the page is not requested.
    websites.answer("https://open.spotify.com/oembed?url=https%3A%2F%2Fopen.spotify.com%2Ftrack%2F1", json("{}"));
    websites.answer("https://open.spotify.com/track/1", {.body = "<title>Never read</title>"});
    EXPECT_EQ(resolvedPreview(websites, "https://open.spotify.com/track/1"), (Preview{std::nullopt, std::nullopt}));
    EXPECT_EQ(websites.requestLines().size(), 1u);
}
