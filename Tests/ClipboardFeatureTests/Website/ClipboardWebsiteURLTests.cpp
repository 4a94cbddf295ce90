/*
 * Checks the functions that work on addresses alone: finding web addresses in text, building page
 * and site keys, and taking identifiers, canonical forms and fixed icons from known hosts. Each
 * test runs a table of inputs against expected texts, and nullopt marks an input for which the
 * function must give nothing. No test needs a fake or shares state with another, so a case can be
 * added to a table by itself.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "URLText.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::ClipboardWebsiteURL;

namespace {

using Texts = std::vector<std::string>;

URL url(std::string_view text) {
    return *URL::parsed(text);
}

} // namespace

TEST(ClipboardWebsiteURLTests, WebURLTakesWholeWebAddressesUpTo2048Characters) {
    const std::string prefix = "https://e.org/";
    // The prefix has 14 characters, so 2,034 letters fill the limit of 2,048 exactly, and the case
    // with one more letter is refused.
    const std::string longest = prefix + std::string(2048 - prefix.size(), 'a');
    struct Case {
        std::string text;
        std::optional<std::string> url;
    };
    // White space at the ends is removed before the length is counted, so the padded longest
    // address passes. File addresses are taken as well as http and https ones, and a missing
    // scheme is not filled in.
    const std::vector<Case> cases = {
        {longest, longest},
        {" \n" + longest + "\t\n", longest},
        {longest + "a", std::nullopt},
        {"HTTPS://e.org/a", "HTTPS://e.org/a"},
        {"file:///tmp/a.png", "file:///tmp/a.png"},
        {"ftp://e.org/a", std::nullopt},
        {"mailto:a@e.org", std::nullopt},
        {"e.org", std::nullopt},
        {"www.e.org/path", std::nullopt},
        {"https://e.org/a b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(urlText(webURL(c.text)), c.url);
    }
}

TEST(ClipboardWebsiteURLTests, DetectedWebURLsFollowTheText) {
    std::string paragraph = "see https://e.org/a ";
    // This makes 20 + 8,200 = 8,220 characters, which is too long to be searched, so the address
    // at the front is not reported.
    paragraph += std::string(8200, 'x');
    struct Case {
        std::string text;
        Texts urls;
    };
    const std::vector<Case> cases = {
        {"  https://e.org/whole  ", {"https://e.org/whole"}},
        {"Read https://a.org/1, then HTTP://b.org/2 and https://a.org/1.",
         {"https://a.org/1", "HTTP://b.org/2", "https://a.org/1"}},
        {"mail mailto:x@e.org, www.e.org and zoommtg://zoom.us/j/1 but http://ok.org",
         {"http://www.e.org", "http://ok.org"}},
        {"only e.org here", {}},
        {paragraph, {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        Texts found;
        for (const auto& url : detectedWebURLs(c.text)) {
            found.push_back(url.absoluteString());
        }
        EXPECT_EQ(found, c.urls);
    }
}

TEST(ClipboardWebsiteURLTests, PageKeysDropTrackingFragmentsAndQueryOrder) {
    struct Case {
        std::string url;
        std::optional<std::string> key;
    };
    // Names starting with utm_, in any letter case, and si are removed, and the rest is sorted by
    // name alone: a=9 stays before a=1 because both are called a. When no parameter is left the
    // question mark goes too. Host and path keep their letter case, so addresses that differ there
    // get different keys.
    const std::vector<Case> cases = {
        {"https://e.org/p?utm_source=a&b=2&UTM_Medium=c&si=x&a=1#top", "https://e.org/p?a=1&b=2"},
        {"https://e.org/p?utm_source=a&si=x#top", "https://e.org/p"},
        {"https://e.org/p?b=2&a=9&a=1", "https://e.org/p?a=9&a=1&b=2"},
        {"http://User@E.org:8080/Path?flag", "http://User@E.org:8080/Path?flag"},
        {"https://e.org/?", "https://e.org/"},
        {"ftp://e.org/p", std::nullopt},
        {"file:///tmp/a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(pageKey(url(c.url)), c.key);
    }
}

TEST(ClipboardWebsiteURLTests, SiteKeysAndSiteURLsKeepSchemeHostAndPort) {
    struct Case {
        std::string url;
        std::optional<std::string> key;
        std::optional<std::string> favicon;
    };
    // The scheme is put in lower case but the host is not, and user name and password are left
    // out. An IPv6 host keeps its brackets, without which the port 81 would read as part of the
    // address.
    const std::vector<Case> cases = {
        {"HTTPS://user:pw@Example.org:8443/a/b?q=1#f", "https://Example.org:8443",
         "https://Example.org:8443/favicon.ico"},
        {"http://e.org/page", "http://e.org", "http://e.org/favicon.ico"},
        {"http://[::1]:81/x", "http://[::1]:81", "http://[::1]:81/favicon.ico"},
        {"ftp://e.org/a", std::nullopt, std::nullopt},
        {"https:///nohost", std::nullopt, std::nullopt},
        {"mailto:a@e.org", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(siteKey(url(c.url)), c.key);
        EXPECT_EQ(urlText(siteURL(url(c.url), "favicon.ico")), c.favicon);
    }
}

TEST(ClipboardWebsiteURLTests, VideoIdentifiersComeFromShortLinksQueriesAndPaths) {
    struct Case {
        std::string url;
        std::optional<std::string> identifier;
    };
    // A v parameter comes first, and an empty one falls through to the path. There the segment
    // after shorts, embed or live is taken, even if it spells another of these words, so
    // embed/live/L gives live. Such a word at the very end has nothing after it and is passed
    // over, which is why embed/E/shorts still gives E. Path words match in exact case.
    const std::vector<Case> cases = {
        {"https://youtu.be/abc123?t=4", "abc123"},
        {"https://YOUTU.BE/", std::nullopt},
        {"https://www.youtube.com/watch?v=xyz&list=1", "xyz"},
        {"https://www.youtube.com/shorts/ID?v=", "ID"},
        {"https://youtube.com/shorts/", std::nullopt},
        {"https://youtube.com/shorts/embed/E", "embed"},
        {"https://youtube.com/embed/E/shorts", "E"},
        {"https://youtube.com/a/embed", std::nullopt},
        {"https://youtube.com/embed/live/L", "live"},
        {"https://youtube.com/x/embed?feature=1", std::nullopt},
        {"https://m.youtube.com/live/L1", "L1"},
        {"https://youtube.com/Shorts/S", std::nullopt},
        {"https://www.youtube.com/", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(videoIdentifier(url(c.url)), c.identifier);
    }
}

TEST(ClipboardWebsiteURLTests, PhotoPostsTakeTheirCanonicalForm) {
    struct Case {
        std::string url;
        std::optional<std::string> canonical;
    };
    // The canonical form turns reels into reel, uses the www host and drops the query and the
    // leading segments. Where a path holds two pairs, reel wins over p, here R1 over X1. A kind
    // without a code after it is not a post.
    const std::vector<Case> cases = {
        {"https://www.instagram.com/reels/ABC?igsh=1", "https://www.instagram.com/reel/ABC/"},
        {"https://instagram.com/someone/p/XYZ/", "https://www.instagram.com/p/XYZ/"},
        {"https://www.instagram.com/p/X1/reel/R1/", "https://www.instagram.com/reel/R1/"},
        {"https://help.instagram.com/tv/T", "https://www.instagram.com/tv/T/"},
        {"https://www.instagram.com/someone/p", std::nullopt},
        {"https://www.instagram.com/someone/", std::nullopt},
        {"https://notinstagram.com/p/X", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(urlText(canonicalPostURL(url(c.url))), c.canonical);
    }
}

TEST(ClipboardWebsiteURLTests, FixedIconsBelongToTheChatDomainAndItsSubdomains) {
    const ClipboardWebsiteServiceHosts hosts;
    // A host matches if it is the chat domain or ends with a dot and that domain, in any letter
    // case. This keeps out notslack.com, which lacks the dot, and slack.com.evil.org, where the
    // name is not at the end.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://slack.com/", true},     {"https://Team.Slack.com/archives/1", true},
        {"https://notslack.com/", false}, {"https://slack.com.evil.org/", false},
        {"mailto:a@slack.com", false},
    };
    for (const auto& [address, fixed] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(urlText(fixedIconURL(url(address))), fixed ? std::optional(hosts.chatIconURL) : std::nullopt);
    }
}
