/*
 * Checks the WebURL reference parser and the free functions for percent encoding. Parsing accepts
 * relative references as well as full addresses and splits them into plain fields. The encoding
 * tests pair each text with its escaped form and run it both ways, so the encoders and the decoder
 * are held to the same table.
 */
#include "KestrovaneShared/Addresses/WebURL.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

} // namespace

TEST(WebURLTests, ParsesReferencesIntoDecodedParts) {
    struct Case {
        std::string text;
        std::string scheme;
        std::string host;
        std::string path;
        QueryItems queryItems;
    };
    // Parts that are missing come out as empty strings. The path keeps its escapes, so "%2F" stays
    // distinct from a real slash, but query names and values are decoded, and "+" remains a plus
    // sign. Decoded values are raw bytes, which may include NUL or invalid UTF-8.
    const std::vector<Case> cases = {
        {"https://user@Example.org:8080/a/b?x=1&flag&y=#top",
         "https",
         "Example.org",
         "/a/b",
         {{"x", "1"}, {"flag", std::nullopt}, {"y", ""}}},
        {"https://e.org", "https", "e.org", "", {}},
        {"https://e.org/", "https", "e.org", "/", {}},
        {"https://e.org:443?q", "https", "e.org", "", {{"q", std::nullopt}}},
        {"file:///tmp/a%20b", "file", "", "/tmp/a%20b", {}},
        {"https://e.org/?#", "https", "e.org", "/", {}},
        {"http://[2001:db8::1]:80/p", "http", "2001:db8::1", "/p", {}},
        {"https://e.org/a%2Fb%20c?n%61me=caf%C3%A9%20%26+more&raw=%FF%00",
         "https",
         "e.org",
         "/a%2Fb%20c",
         {{"name", "caf\u00e9 &+more"}, {"raw", std::string("\xff\0", 2)}}},
        {"../up/file.png?size=2", "", "", "../up/file.png", {{"size", "2"}}},
        {"/rooted", "", "", "/rooted", {}},
        {"//cdn.e.org/x", "", "cdn.e.org", "/x", {}},
        {"mailto:someone@e.org", "mailto", "", "someone@e.org", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = WebURL::parsed(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->queryItems, c.queryItems);
    }
}

TEST(WebURLTests, RejectsTextThatIsNotAURLReference) {
    const std::vector<std::string> texts = {
        "",
        "two words",
        "https://e.org/a b",
        "https://e.org/<script>",
        "https://e.org/?id=%zz",
        "https://e.org/caf\u00e9",
        "https://e.org/\xff",
        "http://[::1/x",
        "https://e.org/\tx",
        std::string("https://e.org/\0x", 16),
    };
    for (const auto& text : texts) {
        EXPECT_EQ(WebURL::parsed(text), std::nullopt) << text;
    }
}

TEST(WebURLTests, PercentEncodingRoundTripsAnyBytes) {
    struct Case {
        std::string bytes;
        std::string encoded;
    };
    // Bytes outside the unreserved set are escaped one by one with upper-case digits, so a
    // two-byte UTF-8 letter becomes two escapes.
    const std::vector<Case> cases = {
        {"Az09-._~", "Az09-._~"},
        {"a b&c=d/e?f+g#h%", "a%20b%26c%3Dd%2Fe%3Ff%2Bg%23h%25"},
        {"\u00d1", "%C3%91"},
        {std::string("\xff\0\x7f", 3), "%FF%00%7F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncoded(c.bytes), c.encoded) << c.bytes;
        EXPECT_EQ(percentDecoded(c.encoded), c.bytes) << c.encoded;
    }
}

TEST(WebURLTests, PathSegmentEncodingKeepsThePathCharacters) {
    struct Case {
        std::string bytes;
        std::string encoded;
    };
    // Characters such as "&", "=" and "+" may stand in a path and stay readable here. The slash,
    // "?" and "#" are escaped because they would end the segment, and "%" because it would start
    // an escape.
    const std::vector<Case> cases = {
        {"Az09-._~:@!$&'()*+,;=", "Az09-._~:@!$&'()*+,;="},
        {"my icon.png", "my%20icon.png"},
        {"a/b?c#d%e", "a%2Fb%3Fc%23d%25e"},
        {"{\"x\"}[]", "%7B%22x%22%7D%5B%5D"},
        {"\u00e9", "%C3%A9"},
        {std::string("\xff\0", 2), "%FF%00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncodedPathSegment(c.bytes), c.encoded) << c.bytes;
        EXPECT_EQ(percentDecoded(c.encoded), c.bytes) << c.encoded;
    }
}

// Decoding does not fail: an incomplete or non-hex escape is copied as it stands. Lower-case
// digits are accepted, "+" is not turned into a space, and a NUL does not end the text.
TEST(WebURLTests, DecodingKeepsMalformedEscapesAsWritten) {
    EXPECT_EQ(percentDecoded("100%"), "100%");
    EXPECT_EQ(percentDecoded("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecoded("a+b%2b"), "a+b+");
    EXPECT_EQ(percentDecoded(std::string("x\0%41", 5)), std::string("x\0A", 3));
}
