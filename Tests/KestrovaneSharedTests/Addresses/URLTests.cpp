/*
 * Checks the general URL type: reading its parts, resolving references against a base, and
 * rebuilding an address from edited components. Reading gives decoded values while
 * absoluteString() keeps the text as it was written. Parsing and components().url() both give an
 * empty result when no valid address can be formed, so the tests check for that before using a
 * value, or expect it outright.
 */
#include "KestrovaneShared/Addresses/URL.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

using Items = std::vector<URLQueryItem>;

TEST(URLTests, ReadsComponentsDecoded) {
    struct Case {
        std::string text;
        std::optional<std::string> host;
        std::optional<int> port;
        std::vector<std::string> segments;
        std::optional<Items> query;
        std::optional<std::string> fragment;
    };
    const std::vector<Case> cases = {
        {"https://user@Ex%41mple.org:8080/a//b%2Fc/?x=1&flag&y=#top",
         "ExAmple.org",
         8080,
         {"a", "b/c"},
         Items{{"x", "1"}, {"flag", std::nullopt}, {"y", ""}},
         "top"},
        {"https://e.org", "e.org", std::nullopt, {}, std::nullopt, std::nullopt},
        {"https://e.org:/?#", "e.org", std::nullopt, {}, Items{}, ""},
        {"file:///tmp/a%20b", "", std::nullopt, {"tmp", "a b"}, std::nullopt, std::nullopt},
        {"mailto:someone@e.org", std::nullopt, std::nullopt, {"someone@e.org"}, std::nullopt, std::nullopt},
        {"http://[2001:db8::1]:80/p", "2001:db8::1", 80, {"p"}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = URL::parsed(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->pathSegments(), c.segments);
        EXPECT_EQ(url->queryItems(), c.query);
        EXPECT_EQ(url->components().percentEncodedFragment, c.fragment);
    }
}

TEST(URLTests, ResolvesReferencesAgainstABase) {
    const auto base = URL::parsed("https://e.org/news/2024/story.html?id=1#top");
    ASSERT_TRUE(base);
    struct Case {
        std::string reference;
        std::optional<std::string> resolved;
    };
    // Relative names replace story.html, and ".." climbs from /news/2024/ to /news/. A bare query
    // keeps the path, and an empty reference keeps path and query but loses the fragment.
    const std::vector<Case> cases = {
        {"/icon.png", "https://e.org/icon.png"},
        {"../img/a.png?x=1&y=2", "https://e.org/news/img/a.png?x=1&y=2"},
        {"thumb.jpg", "https://e.org/news/2024/thumb.jpg"},
        {"//cdn.e.org/x", "https://cdn.e.org/x"},
        {"?page=2", "https://e.org/news/2024/story.html?page=2"},
        {"http://other.org/a", "http://other.org/a"},
        {"has space.png", std::nullopt},
        {"", "https://e.org/news/2024/story.html?id=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        const auto url = URL::parsed(c.reference, *base);
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.resolved);
    }
    // A base without a scheme cannot make a reference absolute.
    EXPECT_FALSE(URL::parsed("a.png", *URL::parsed("/relative/base")));
}

// The steps share one components object, so each edit builds on those before it.
TEST(URLTests, RebuildsFromChangedComponents) {
    auto components = URL::parsed("https://e.org:81/p?a=1#f")->components();
    components.percentEncodedFragment.reset();
    components.setQueryItems(Items{{"url", "https://x.org/?a=b&c"}, {"flag", std::nullopt}});
    // The value's own ":", "/", "?", "=" and "&" must be escaped, or "&c" would read as another
    // query item.
    EXPECT_EQ(components.url()->absoluteString(), "https://e.org:81/p?url=https%3A%2F%2Fx.org%2F%3Fa%3Db%26c&flag");
    EXPECT_EQ(components.url()->queryItems(), (Items{{"url", "https://x.org/?a=b&c"}, {"flag", std::nullopt}}));

    // nullopt removes the query together with its question mark.
    components.setQueryItems(std::nullopt);
    EXPECT_EQ(components.url()->absoluteString(), "https://e.org:81/p");

    // The component holds an IPv6 host without brackets, and url() adds them. A host that brings
    // its own is refused.
    components.percentEncodedHost = "[::1]";
    EXPECT_FALSE(components.url());
    components.percentEncodedHost = "::1";
    EXPECT_EQ(components.url()->absoluteString(), "https://[::1]:81/p");
    // After a host, a path without a leading slash would run into the port.
    components.percentEncodedPath = "no-slash";
    EXPECT_FALSE(components.url());
    components.percentEncodedHost = "e.org?x";
    // The path is made valid again, so that the "?" in the host is what causes the refusal.
    components.percentEncodedPath = "/";
    EXPECT_FALSE(components.url());
}

TEST(URLTests, PathExtensionIsTheLastSegmentsSuffix) {
    // The letter case is kept, and just the part after the last dot counts, as in "gz". A dot in a
    // directory name or at the start of a file name makes no extension.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://e.org/a/photo.PNG?x=1", "PNG"}, {"https://e.org/a.b/file", ""}, {"https://e.org/.hidden", ""},
        {"https://e.org/archive.tar.gz", "gz"},   {"https://e.org", ""},
    };
    for (const auto& [text, extension] : cases) {
        EXPECT_EQ(URL::parsed(text)->pathExtension(), extension) << text;
    }
}
