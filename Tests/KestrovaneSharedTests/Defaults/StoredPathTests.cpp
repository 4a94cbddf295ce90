/*
 * Checks that a path survives being stored as text: valid UTF-8 is kept unchanged, and anything
 * else becomes a percent-escaped file URL that decodes to the same bytes.
 */
#include "KestrovaneShared/Defaults/StoredPath.hpp"

#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

TEST(StoredPathTests, PathsThatAreNotUTF8ReadBackByteForByteAndOthersStayAsTheyAre) {
    struct Case {
        std::string path;
        std::string stored;
    };
    // Once a path needs the URL form, its spaces and percent signs are escaped too.
    const std::vector<Case> cases = {
        {"/home/al/café.txt", "/home/al/café.txt"},
        {"/home/al/100% done", "/home/al/100% done"},
        {"/home/al/caf\xe9-latin1.txt", "file:///home/al/caf%E9-latin1.txt"},
        {"/tmp/a b/\xff\xfe%", "file:///tmp/a%20b/%FF%FE%25"},
    };
    for (const auto& c : cases) {
        const auto stored = stored_path::encoded(c.path);
        EXPECT_EQ(stored, c.stored);
        EXPECT_TRUE(isValidUTF8(stored));
        EXPECT_EQ(stored_path::decoded(stored), c.path);
    }
}
