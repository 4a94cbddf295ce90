/*
 * Checks which pieces of running text detectedLinks reports as links, comparing the absolute
 * string of each URL, in order, with a table of expected strings.
 */
#include "KestrovaneShared/Text/LinkDetector.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(LinkDetectorTests, FindsLinksOfAnySchemeInTextOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> links;
    };
    const std::vector<Case> cases = {
        {"Join: https://meet.google.com/abc-defg-hij.", {"https://meet.google.com/abc-defg-hij"}},
        {"zoommtg://zoom.us/join?confno=123&pwd=x or msteams:/l/meetup-join/19%3a",
         {"zoommtg://zoom.us/join?confno=123&pwd=x", "msteams:/l/meetup-join/19%3a"}},
        {"(see https://en.wikipedia.org/wiki/Foo_(bar)) and www.example.org/a?b=1, then",
         {"https://en.wikipedia.org/wiki/Foo_(bar)", "http://www.example.org/a?b=1"}},
        {"Mail mailto:team@e.org! Files at file:///tmp/a%20b", {"mailto:team@e.org", "file:///tmp/a%20b"}},
        {"HTTPS://E.ORG/X\nhttp://e.org/é", {"HTTPS://E.ORG/X", "http://e.org/"}},
        {"note: nothing here, example.org or a:b", {}},
        {"git+ssh://host/repo is a scheme too", {"git+ssh://host/repo"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> found;
        for (const auto& url : detectedLinks(c.text)) {
            found.push_back(url.absoluteString());
        }
        EXPECT_EQ(found, c.links);
    }
}
