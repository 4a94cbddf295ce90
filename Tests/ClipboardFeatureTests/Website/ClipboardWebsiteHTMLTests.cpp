/*
 * Checks the text-level reading of a page head: tags and attributes, entities, icon sizes, titles,
 * embed text and the image address in meta tags. Most tests run a table of HTML snippets through
 * one function, with nullopt where the page offers nothing usable. The last test runs several of
 * these functions on large broken pages.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteHTML.hpp"
#include "URLText.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::ClipboardWebsiteHTML;

namespace {

ClipboardWebsiteHead head(std::string html) {
    // The base has two path levels, which shows how an address was resolved: pics/b.png becomes
    // /news/pics/b.png, while /img.png starts at the host.
    return {std::move(html), *URL::parsed("https://e.org/news/story")};
}

} // namespace

TEST(ClipboardWebsiteHTMLTests, ScanTagsReadsAttributesOfEveryForm) {
    const auto tags = scanTags("link", R"(<LINK REL="icon" href='/a.png' sizes=16x16 data-x=a>b hidden>
        <link rel=one rel="two" title="a > b"><linkage href="/no"><meta name="x" content="y">)");
    // Only whole tag names match, so linkage is left out. An unquoted value ends at the first >,
    // which closes the first tag after data-x=a and leaves hidden as plain text. Of two rel
    // attributes the later one counts.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], (Attributes{{"rel", "icon"}, {"href", "/a.png"}, {"sizes", "16x16"}, {"data-x", "a"}}));
    // The quoted title ends with the tag, unclosed, so it is not an attribute.
    EXPECT_EQ(tags[1], (Attributes{{"rel", "two"}}));
}

TEST(ClipboardWebsiteHTMLTests, DecodeEntitiesAppliesTheNineInOrder) {
    // The ampersand is decoded before the angle brackets, so &amp;lt; becomes &lt; and then <,
    // while &amp;amp; loses only one layer. Names match in exact case, and entities outside the
    // nine stay as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a &amp;amp; b", "a &amp; b"},
        {"&amp;lt;b&amp;gt;", "<b>"},
        {"&quot;q&quot; &#39;s&apos; x&nbsp;y", "\"q\" 's' x y"},
        {"a &mdash; b &ndash; c", "a \u2014 b \u2013 c"},
        {"&eacute; &#233; &AMP;", "&eacute; &#233; &AMP;"},
    };
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(decodeEntities(input), output) << input;
    }
}

TEST(ClipboardWebsiteHTMLTests, LargestDeclaredAreaTakesTheLargestProduct) {
    // A side too large for 64 bits makes its entry drop out, which leaves 3 * 3 = 9. When the
    // sides fit but the product does not, as with 4,000,000,000 squared, the area stops at the
    // largest signed 64-bit value.
    const std::vector<std::pair<std::optional<std::string>, std::int64_t>> cases = {
        {"16x16 32X32", 1024},
        {"180x180", 32400},
        {"any", 0},
        {std::nullopt, 0},
        {"48 x 48", 2304},
        {"99999999999999999999x2 3x3", 9},
        {"4000000000x4000000000", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [sizes, area] : cases) {
        EXPECT_EQ(largestDeclaredArea(sizes), area) << sizes.value_or("(none)");
    }
}

TEST(ClipboardWebsiteHTMLTests, TitlesAreCleanedAndCut) {
    const std::string title118(118, 't');
    const std::string title119(119, 't');
    struct Case {
        std::string html;
        std::optional<std::string> title;
    };
    // The limit of 118 counts an e and its combining accent as one character, so in the fourth
    // case the accent stays and x is the 119th. The three dots are added on top of the limit.
    const std::vector<Case> cases = {
        {"<TITLE lang=en>\n  Spread\tover\n lines &amp; more </title>", "Spread over lines & more"},
        {"<title>" + title118 + "</title>", title118},
        {"<title>" + title119 + "</title>", std::string(118, 't') + "..."},
        {"<title>" + std::string(118, 'e') + "\u0301x</title>", std::string(118, 'e') + "\u0301..."},
        {"<title> &nbsp; &nbsp; </title>", std::nullopt},
        {"<title>one</title><title>two</title>", "one"},
        {"<titles>no</titles>", std::nullopt},
        {"<title>never closed", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html.substr(0, 40));
        EXPECT_EQ(documentTitle(c.html), c.title);
    }
    EXPECT_EQ(cleanTitle(std::nullopt), std::nullopt);
}

TEST(ClipboardWebsiteHTMLTests, EmbedTextKeepsThePostWithoutItsAuthorLine) {
    struct Case {
        std::string html;
        std::optional<std::string> text;
    };
    // A line break tag becomes a space, which keeps "world" and "again" apart. The text from the
    // dash entity on is the author line, so an embed that starts with it gives no text.
    const std::vector<Case> cases = {
        {R"(<blockquote class="twitter-tweet"><p lang="en">Hello <a href="https://t.co/x">world</a><br/>again</p>&mdash; Someone (@s) <a href="#">May 1</a></blockquote>)",
         "Hello world again"},
        {"<p>A &amp;amp; B</p><script>var x;</script><style>p{}</style>", "A &amp; B"},
        {"<script>\nkept()\n</script>", "kept()"},
        {"&mdash; only the author", std::nullopt},
        {"<p> </p>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html.substr(0, 40));
        EXPECT_EQ(embedText(c.html), c.text);
    }
}

TEST(ClipboardWebsiteHTMLTests, MetaImageURLTakesTheFirstQualifyingTag) {
    struct Case {
        std::string html;
        std::optional<std::string> url;
    };
    // The property attribute is read before name, so the first tag of the first case does not
    // qualify. Blank content lets the search go on, but a qualifying address that cannot be parsed
    // ends it, and /good.png is not used. The html delimiter is needed because that text contains
    // a parenthesis followed by a quote.
    const std::vector<Case> cases = {
        {R"(<meta property="og:title" name="og:image" content="/a.png"><META NAME="Twitter:Image" CONTENT="  /img.png ">)",
         "https://e.org/img.png"},
        {R"(<meta><meta property="og:image" content=" "><meta property="og:image:secure_url" content="pics/b.png?x=1&amp;y=2">)",
         "https://e.org/news/pics/b.png?x=1&y=2"},
        {R"(<meta property="og:image" content="bad path.png"><meta property="og:image" content="/good.png">)",
         std::nullopt},
        {R"(<meta name="description" content="/a.png">)", std::nullopt},
        {R"html(<meta property="og:image" content="javascript:alert(1)">)html", std::nullopt},
        {R"(<meta property="og:image" content="file:///etc/passwd">)", std::nullopt},
        {R"(<meta property="og:image" content="//cdn.e.org/c.png">)", "https://cdn.e.org/c.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html.substr(0, 60));
        EXPECT_EQ(urlText(metaImageURL(head(c.html), pageImageKeys())), c.url);
    }
}

TEST(ClipboardWebsiteHTMLTests, HostilePagesEndWithinTheTimeLimit) {
    std::string unclosedLinks;
    // This gives 250,000 characters, and the other page has 245,760, so work that grows with the
    // square of the length would show as a very long run.
    for (int index = 0; index < 50'000; ++index) {
        unclosedLinks += "<link";
    }
    const std::string brackets(240 * 1024, '<');
    for (const auto& page : {unclosedLinks, brackets}) {
        EXPECT_TRUE(scanTags("link", page).empty());
        EXPECT_EQ(documentTitle(page), std::nullopt);
        // Without a whole tag the page is all text, cut as a title.
        EXPECT_EQ(embedText(page), page.substr(0, 118) + "...");
        EXPECT_EQ(metaImageURL(head(page), pageImageKeys()), std::nullopt);
    }
}
