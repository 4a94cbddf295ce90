/*
 * Checks how a page's icon is chosen: a chat link asks for one fixed icon first, then the link
 * tags of the page count, and then fixed paths on its site are probed. The ranking of link tags is
 * tested directly through bestIconURL, as it needs no requests. The other tests run the whole
 * resolver over FakeWebsites by way of resolvedIcon. They also compare the recorded request lines,
 * so the order or number of requests is pinned along with the result.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteIconResolver.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteMetadataResolver.hpp"
#include "FakeWebsites.hpp"
#include "URLText.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

std::optional<std::string> resolvedIcon(FakeWebsites& websites, const std::string& page) {
    // The marker differs from both an address and nullopt, so a resolver that never answers fails
    // even where no icon is expected. The answer must come before resolveIcon returns, as the
    // callback writes to this local.
    std::optional<std::string> icon = "(no answer)";
    ClipboardWebsiteMetadataResolver::over(websites.client())
        .iconResolver.resolveIcon(*URL::parsed(page), CancellationToken(),
                                  [&](std::optional<URL> url) { icon = urlText(url); });
    return icon;
}

} // namespace

TEST(ClipboardWebsiteIconResolverTests, BestIconRanksTouchThenShortcutThenSizeThenOrder) {
    struct Case {
        std::string name;
        std::string links;
        std::optional<std::string> icon;
    };
    // Kind outranks size: the shortcut icon without a size beats the plain one of 64 * 64 = 4,096.
    // Area decides within a kind, as 180 * 180 = 32,400 over 120 * 120 = 14,400. The svg check
    // looks at the end of the address in any letter case, so /v.SVG is skipped and /v.svg?v=2 is
    // not.
    const std::vector<Case> cases = {
        {"touch icon beats larger plain icons",
         R"(<link rel="icon" sizes="32x32" href="/32.png"><link rel="icon" sizes="16x16" href="/16.png"><link rel="apple-touch-icon" href="/touch.png">)",
         "https://e.org/touch.png"},
        {"largest touch icon whatever the order",
         R"(<link rel="apple-touch-icon" sizes="180x180" href="/180.png"><link rel="apple-touch-icon-precomposed" sizes="120x120" href="/120.png">)",
         "https://e.org/180.png"},
        {"first of equals", R"(<link rel="icon" href="/first.png"><link rel="icon" href="/second.png">)",
         "https://e.org/first.png"},
        {"shortcut icon beats icon",
         R"(<link rel="icon" sizes="64x64" href="/a.png"><link rel="SHORTCUT ICON" href="/b.ico">)",
         "https://e.org/b.ico"},
        {"masks, svg, missing href and other rels are skipped",
         R"(<link rel="mask-icon" href="/m.png"><link rel="icon" href="/v.SVG"><link rel="icon"><link rel="stylesheet" href="/s.css"><link href="/x.png">)",
         std::nullopt},
        {"svg with a query is not caught", R"(<link rel="icon" href="/v.svg?v=2">)", "https://e.org/v.svg?v=2"},
        {"entities decoded and resolved against the base", R"(<link rel="icon" href="img/i.png?a=1&amp;b=2">)",
         "https://e.org/news/img/i.png?a=1&b=2"},
        {"only http and https addresses count",
         R"html(<link rel="apple-touch-icon" href="javascript:alert(1)"><link rel="icon" href="data:image/png;base64,AA"><link rel="icon" href="file:///i.png"><link rel="icon" href="/ok.png">)html",
         "https://e.org/ok.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardWebsiteHead head{c.links, *URL::parsed("https://e.org/news/story")};
        EXPECT_EQ(urlText(ClipboardWebsiteIconResolver::bestIconURL(head)), c.icon);
    }
}

TEST(ClipboardWebsiteIconResolverTests, DeclaredIconIsReturnedWithoutAProbe) {
    FakeWebsites websites;
    // The page ends up at another address, and /i.png is resolved against that final one, which is
    // why the result has the www host.
    websites.answer("https://e.org/a",
                    {.body = R"(<link rel="icon" href="/i.png">)", .finalURL = "https://www.e.org/long/a"});
    EXPECT_EQ(resolvedIcon(websites, "https://e.org/a"), "https://www.e.org/i.png");
    EXPECT_EQ(websites.requestLines(), std::vector<std::string>{"GET https://e.org/a"});
}

TEST(ClipboardWebsiteIconResolverTests, FixedPathsAreProbedHeadThenGetAtThePagesOwnSite) {
    FakeWebsites websites;
    // An svg is the only declared icon, so the probes start. They go to the requested host e.org
    // and not to the one where the page ended up.
    websites.answer("https://e.org/a",
                    {.body = R"(<link rel="icon" href="/only.svg">)", .finalURL = "https://elsewhere.org/"});
    // A refused HEAD is followed by a GET for the same path. The 404 then moves the search on to
    // the next path, while the 206 for favicon.ico counts as found.
    websites.answer("https://e.org/apple-touch-icon.png", {.status = 405}, "HEAD");
    websites.answer("https://e.org/apple-touch-icon.png", {.status = 404}, "GET");
    websites.answer("https://e.org/favicon.ico", {.status = 405}, "HEAD");
    websites.answer("https://e.org/favicon.ico", {.status = 206, .contentType = "image/x-icon"}, "GET");
    EXPECT_EQ(resolvedIcon(websites, "https://e.org/a"), "https://e.org/favicon.ico");
    EXPECT_EQ(websites.requestLines(),
              (std::vector<std::string>{"GET https://e.org/a", "HEAD https://e.org/apple-touch-icon.png",
                                        "GET https://e.org/apple-touch-icon.png", "HEAD https://e.org/favicon.ico",
                                        "GET https://e.org/favicon.ico"}));
}

TEST(ClipboardWebsiteIconResolverTests, ChatLinksTakeTheFixedIconWhenItAnswers) {
    const ClipboardWebsiteServiceHosts hosts;
    FakeWebsites websites;
    websites.answer(hosts.chatIconURL, {.contentType = "image/png"}, "HEAD");
    EXPECT_EQ(resolvedIcon(websites, "https://team.slack.com/x"), hosts.chatIconURL);

    FakeWebsites unreachable;
    // The fixed icon has no answer here, so the page's own icon is the fallback.
    unreachable.answer("https://team.slack.com/x", {.body = R"(<link rel="icon" href="/own.png">)"});
    EXPECT_EQ(resolvedIcon(unreachable, "https://team.slack.com/x"), "https://team.slack.com/own.png");
    // The three are a HEAD and a GET for the fixed icon and a GET for the page.
    EXPECT_EQ(unreachable.requestLines().size(), 3u);
}

TEST(ClipboardWebsiteIconResolverTests, ASiteWithoutIconsGivesNothingAfterSevenRequestsAtMost) {
    const ClipboardWebsiteServiceHosts hosts;
    FakeWebsites websites;
    EXPECT_EQ(resolvedIcon(websites, "https://slack.com/"), std::nullopt);
    // Two requests for the fixed icon, one for the page and two for each of the two fixed paths
    // add up to seven.
    EXPECT_EQ(websites.requestLines().size(), 7u);
}
