/*
 * Checks that a line buffer gives the same lines however its input is split, and that it refuses
 * input beyond its capacity. The table test sends pieces through feed(), which gathers the
 * completed lines, and then compares the bytes still waiting for a newline.
 */
#include "Platform/Processes/CappedLineBuffer.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

using Lines = std::vector<std::string>;

// Every line the pieces complete, in order.
Lines feed(CappedLineBuffer& buffer, const std::vector<std::string>& pieces) {
    Lines all;
    for (const auto& piece : pieces) {
        auto lines = buffer.append(piece);
        // A refused piece fails the test but does not stop the loop, so the lines of later pieces
        // are still gathered.
        EXPECT_TRUE(lines) << piece;
        if (lines) {
            all.insert(all.end(), lines->begin(), lines->end());
        }
    }
    return all;
}

} // namespace

TEST(CappedLineBuffer, CutsLinesAtNewlinesWhateverThePieces) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        Lines lines;
        std::size_t unfinished;
    };
    const std::vector<Case> cases{
        {"one piece, two lines", {"a\nbc\n"}, {"a", "bc"}, 0},
        {"a line over three pieces", {"ab", "c", "d\n"}, {"abcd"}, 0},
        {"carriage returns stay", {"a\r\n", "\r\n"}, {"a\r", "\r"}, 0},
        {"empty lines are lines", {"\n\n"}, {"", ""}, 0},
        {"the tail waits", {"a\nb", "c"}, {"a"}, 2},
        {"a newline alone ends the tail", {"xy", "\n", "z"}, {"xy"}, 1},
    };
    for (const auto& testCase : cases) {
        CappedLineBuffer buffer(64);
        EXPECT_EQ(feed(buffer, testCase.pieces), testCase.lines) << testCase.name;
        EXPECT_EQ(buffer.unfinishedSize(), testCase.unfinished) << testCase.name;
    }
}

TEST(CappedLineBuffer, HoldsExactlyItsCapacityAndRefusesOneByteMore) {
    CappedLineBuffer buffer(8);
    ASSERT_TRUE(buffer.append("12345"));
    ASSERT_TRUE(buffer.append("678"));
    EXPECT_EQ(buffer.unfinishedSize(), 8U);
    // The newline counts towards the capacity: 8 held bytes and 1 more make 9, over the limit of
    // 8. The refusal leaves the held bytes as they were.
    EXPECT_FALSE(buffer.append("\n"));
    EXPECT_EQ(buffer.unfinishedSize(), 8U);
    buffer.clear();
    EXPECT_EQ(buffer.append("ab\ncd")->front(), "ab");
}
