/*
 * Checks the path from Markdown source to launcher blocks by comparing the text dump of the result
 * with a golden string. Most cases run the real parser. The others pass their own parse operation
 * to parseBlocks, which lets them count calls, see the text handed over, throw, or return runs
 * that carry no block information. The last test feeds very large or deeply nested input and asks
 * just for a result that is not empty.
 */
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"

#include "LauncherMarkdownBlockDump.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using test::dumpBlocks;

// `blocks` is the complete dump, final newline included, so an extra or missing block fails the
// case as surely as a wrong one.
struct GoldenCase {
    const char* name;
    const char* markdown;
    const char* blocks;
};

TEST(LauncherMarkdownTests, ParsesEveryBlockKindIntoGoldenBlocks) {
    // The numbers after the block names are identities and part of the contract. They count nested
    // parts too: in the three-column table the header row is 2, its cells take 3 to 5, the next
    // row is 6 and the last is 10, although row 6 was written with two cells. Lists are flattened,
    // so nested items stay in list 1 with level 1. A code block or quote paragraph cuts a list or
    // quote in two, and both halves keep the same number, so that number alone does not single out
    // a block.
    const GoldenCase cases[] = {
        {"heading and paragraph", "# Title\n\nA sentence.", "heading 1 h1 [Title]\nparagraph 2 [A sentence.]\n"},
        {"emphasis joins its paragraph", "one *two* three", "paragraph 1 [one ][two]{em}[ three]\n"},
        {"inline looks", "**b** `c` ~~s~~ [site](https://example.com)",
         "paragraph 1 [b]{strong}[ ][c]{code}[ ][s]{strike}[ ][site]{link=https://example.com}\n"},
        {"same-text paragraphs stay apart", "Same\n\nSame", "paragraph 1 [Same]\nparagraph 2 [Same]\n"},
        {"bullet list", "- a\n- b", "list 1\n  item 2 p3 • level 0 [a]\n  item 4 p5 • level 0 [b]\n"},
        {"nested ordered list", "1. one\n2. two\n   - x\n   - y\n3. three",
         "list 1\n  item 2 p3 1. level 0 [one]\n  item 4 p5 2. level 0 [two]\n"
         "  item 7 p8 • level 1 [x]\n  item 9 p10 • level 1 [y]\n  item 11 p12 3. level 0 [three]\n"},
        {"ordinals start where the list does", "7. a\n8. b",
         "list 1\n  item 2 p3 7. level 0 [a]\n  item 4 p5 8. level 0 [b]\n"},
        {"item with two paragraphs", "- first\n\n  second", "list 1\n  item 2 p4 • level 0 [first\\n\\nsecond]\n"},
        {"list split by a code block", "- a\n\n  ```\n  code\n  ```\n- b",
         "list 1\n  item 2 p3 • level 0 [a]\ncode 4 - [code\\n]\nlist 1\n  item 5 p6 • level 0 [b]\n"},
        {"quote of two paragraphs", "> one\n>\n> two", "quote 1\n  paragraph 2 [one]\n  paragraph 3 [two]\n"},
        {"list inside a quote is list text", "> - a\n> - b",
         "list 2\n  item 3 p4 • level 0 [a]\n  item 5 p6 • level 0 [b]\n"},
        {"quote around a list", "> before\n>\n> - a\n>\n> after",
         "quote 1\n  paragraph 2 [before]\nlist 3\n  item 4 p5 • level 0 [a]\nquote 1\n  paragraph 6 [after]\n"},
        {"heading in an item", "- # Big", "heading 3 h1 [Big]\n"},
        {"fence with language", "```Swift \nlet x = 1\n```", "code 1 Swift [let x = 1\\n]\n"},
        {"fence without language", "```\nplain\n```", "code 1 - [plain\\n]\n"},
        {"table", "| A | *B* | C |\n|:--|:-:|--:|\n| 1 | 2 |\n| x | **y** z | w |",
         "table 1 leading center trailing\n  row 2 header 0:[A] 1:[B]{em} 2:[C]\n  row 6 0:[1] 1:[2]\n"
         "  row 10 0:[x] 1:[y]{strong}[ z] 2:[w]\n"},
        {"table without alignment", "| A |\n|---|\n| 1 |", "table 1 leading\n  row 2 header 0:[A]\n  row 4 0:[1]\n"},
        {"adjacent dividers collapse", "---\n***\n\ntext", "divider\nparagraph 3 [text]\n"},
        {"image becomes its alt text", "![a cat](cat.png)", "paragraph 1 [a cat]\n"},
        {"raw html stays literal", "<b>bold</b> text\n\n<div>\nblock\n</div>",
         "paragraph 1 [<b>bold</b> text]\nparagraph 2 [<div>\\nblock\\n</div>]\n"},
        {"soft and hard breaks", "a\nb  \nc", "paragraph 1 [a b\\nc]\n"},
    };
    for (const auto& [name, markdown, blocks] : cases) {
        EXPECT_EQ(dumpBlocks(LauncherMarkdown::parseBlocks(markdown)), blocks) << name;
    }
}

TEST(LauncherMarkdownTests, BlankTextGivesNoBlocksWithoutParsing) {
    int parses = 0;
    // Counts and then delegates to the real parser, so a blank text that slipped through would
    // show up in the count and not as an odd result.
    const LauncherMarkdownParseOperation counting = [&](std::string_view text) {
        ++parses;
        return LauncherMarkdown::parseOptions(text);
    };
    EXPECT_TRUE(LauncherMarkdown::parseBlocks("", counting).empty());
    EXPECT_TRUE(LauncherMarkdown::parseBlocks(" \n\t\n ", counting).empty());
    EXPECT_EQ(parses, 0);

    std::string handedOver;
    // Blankness is judged on the side: the text reaches the parser with its outer newlines still
    // there. The assignment copies the view into a string that outlives the call.
    const LauncherMarkdownParseOperation recording = [&](std::string_view text) {
        handedOver = text;
        return LauncherMarkdownParsedText{};
    };
    (void)LauncherMarkdown::parseBlocks("\n\nbody\n\n", recording);
    EXPECT_EQ(handedOver, "\n\nbody\n\n");
}

TEST(LauncherMarkdownTests, FailedParseGivesTheWholeTextAsOnePlainParagraph) {
    // The return type is spelled out because a body that only throws would be deduced as void and
    // not fit the operation.
    const LauncherMarkdownParseOperation failing = [](std::string_view) -> LauncherMarkdownParsedText {
        throw LauncherMarkdownParseError("no");
    };
    // The error does not reach the caller. The source is kept literally, with leading spaces,
    // asterisks and final newline, under identity 0, since no parsed block supplied a number.
    EXPECT_EQ(dumpBlocks(LauncherMarkdown::parseBlocks("  **a**\n", failing)), "paragraph 0 [  **a**\\n]\n");
}

TEST(LauncherMarkdownTests, RunsWithoutBlockComponentsJoinOneFallbackParagraph) {
    // The runs have text but no block they belong to. They are gathered into paragraph 0 in order,
    // the empty middle run leaves no trace, and the code look of "b" survives.
    const LauncherMarkdownParseOperation bare = [](std::string_view) {
        return LauncherMarkdownParsedText{
            {.text = "a"}, {.text = ""}, {.text = "b", .attributes = {.intent = InlinePresentationIntent::code}}};
    };
    EXPECT_EQ(dumpBlocks(LauncherMarkdown::parseBlocks("x", bare)), "paragraph 0 [a][b]{code}\n");
}

TEST(LauncherMarkdownTests, PathologicalInputsFinish) {
    // Sizes are meant to expose recursion per nesting level and work that grows faster than the
    // input: 10,000 levels of quotes or lists, 100,000 brackets, a line of a million letters. A
    // stack overflow or a hang shows up as a crashed or stuck run, so the assertion itself can
    // stay small.
    const struct {
        const char* name;
        std::string markdown;
    } cases[] = {
        {"nested quotes", std::string(10'000, '>') + " deep"},
        {"nested lists",
         [] {
             std::string nested;
             for (int level = 0; level < 10'000; ++level) {
                 nested += "- ";
             }
             return nested + "item";
         }()},
        {"brackets", std::string(50'000, '[') + std::string(50'000, ']')},
        {"one long line", std::string(1'000'000, 'a')},
    };
    for (const auto& [name, markdown] : cases) {
        const auto blocks = LauncherMarkdown::parseBlocks(markdown);
        EXPECT_FALSE(blocks.empty()) << name;
    }
}

} // namespace
} // namespace kestrovane
