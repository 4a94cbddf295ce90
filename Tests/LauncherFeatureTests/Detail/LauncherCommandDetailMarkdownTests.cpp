/*
 * Checks how a command's Markdown text is split into a title, body blocks and metadata items. The
 * tests build up from a single metadata line, through finding and cutting out a section, to
 * content(), which combines these with the document's own fields. Expected blocks are compared as
 * dumped text, so a change to the dump format also breaks the last test.
 */
#include "LauncherFeature/Detail/LauncherCommandDetailMarkdown.hpp"

#include "../Markdown/LauncherMarkdownBlockDump.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace LauncherCommandDetailMarkdown;
using Style = CommandDetailMetadataItem::Style;

// Builds an expected item with its third member left empty, so a parsed line matches only if it
// leaves that member empty too.
CommandDetailMetadataItem item(std::string title, std::string value, Style style) {
    return {std::move(title), std::move(value), {}, style};
}

// Both spellings of Status give a tag, and backticks are stripped to give code. Otherwise the
// length decides: 48 characters stay text and 49 become code. Length counts visible characters,
// not bytes or code points, so 47 x's plus an e with a combining accent is 48 and stays text. The
// title ends at the first colon, which leaves "B:** c" as the value of "**A:B:** c". A missing
// value or a list marker means the line is no item.
TEST(LauncherCommandDetailMarkdownTests, ReadsMetadataLines) {
    const std::string fortyEight(48, 'x');
    const struct {
        std::string line;
        std::optional<CommandDetailMetadataItem> item;
    } cases[] = {
        {"**Status:** Active", item("Status", "Active", Style::tag)},
        {"  **STATUS:**Active  ", item("STATUS", "Active", Style::tag)},
        {"**Command:** `make test`", item("Command", "make test", Style::code)},
        {"**Owner:** " + fortyEight, item("Owner", fortyEight, Style::text)},
        {"**Owner:** " + fortyEight + "é", item("Owner", fortyEight + "é", Style::code)},
        {"**Owner:** " + std::string(47, 'x') + "e\u0301",
         item("Owner", std::string(47, 'x') + "e\u0301", Style::text)},
        {"**A:B:** c", item("A", "B:** c", Style::text)},
        {"**Status**: Active", std::nullopt},
        {"- **Status:** Active", std::nullopt},
        {"**Status:**", std::nullopt},
        {"plain line", std::nullopt},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(metadataItem(line), expected) << line;
    }
}

// The heading may have spaces around it, but its case, level and single inner space must match.
// The section runs to the next unindented level-2 heading, and a blank line before that heading
// survives as the trailing newline in the first row. A heading with nothing under it gives an
// empty string, which differs from nullopt for no heading. Carriage returns are dropped.
TEST(LauncherCommandDetailMarkdownTests, FindsTheMetadataSectionByItsExactHeading) {
    const struct {
        const char* text;
        std::optional<std::string> section;
    } cases[] = {
        {"Body\n## Metadata\n**A:** b\n\n## Next\nmore", "**A:** b\n"},
        {"  ## Metadata  \n**A:** b", "**A:** b"},
        {"## metadata\n**A:** b", std::nullopt},
        {"### Metadata\n**A:** b", std::nullopt},
        {"##  Metadata\n**A:** b", std::nullopt},
        {"## Metadata\n  ## Indented\n**A:** b\n## End", "  ## Indented\n**A:** b"},
        {"## Metadata\n## Other", ""},
        {"## Metadata\r\n**A:** b\r\n## End\r\n", "**A:** b"},
    };
    for (const auto& [text, section] : cases) {
        EXPECT_EQ(metadataSection(text), section) << text;
    }
}

TEST(LauncherCommandDetailMarkdownTests, RemovesEveryMetadataSectionFromTheBody) {
    const std::string text = "Intro\n## Metadata\n**A:** 1\n  ## Indented\n## Usage\nRun it\n## Metadata\n**B:** 2";
    EXPECT_EQ(bodyRemovingMetadata(text), "Intro\n## Usage\nRun it");
    // Items come from the first section only, so B is cut from the body but not reported. The
    // indented heading inside the section is skipped because it is no metadata line.
    EXPECT_EQ(metadataItems(text), std::vector{item("A", "1", Style::text)});
    EXPECT_EQ(bodyRemovingMetadata("no metadata\n"), "no metadata\n");
}

// The number in a dumped block is its position before the leading heading is dropped: Body after a
// heading is paragraph 2, while Body alone is paragraph 1. The subtitle is trimmed before use, but
// the fallback title is kept as it is, spaces included. In the last row the section is still cut
// from the body although its items lose to the document's own.
TEST(LauncherCommandDetailMarkdownTests, ChoosesTitleBodyAndMetadata) {
    const std::vector documentMetadata{item("Given", "yes", Style::text)};
    const struct {
        const char* name;
        CommandDetailDocument document;
        std::string title;
        std::string blocks;
        std::vector<CommandDetailMetadataItem> metadata;
    } cases[] = {
        {"heading becomes the title",
         {.title = "Doc", .text = "#  Heading \n\nBody\n## Metadata\n**Status:** Done"},
         "Heading",
         "paragraph 2 [Body]\n",
         {item("Status", "Done", Style::tag)}},
        {"image keeps the document title and drops the heading",
         {.title = "Doc", .text = "# Heading\n\nBody", .imagePath = "/tmp/a.png"},
         "Doc",
         "paragraph 2 [Body]\n",
         {}},
        {"level-2 heading stays, subtitle trimmed",
         {.title = "Doc", .subtitle = "  Sub  ", .text = "## Second"},
         "Sub",
         "heading 1 h2 [Second]\n",
         {}},
        {"blank subtitle falls back to the title",
         {.title = " Doc ", .subtitle = "  ", .text = "Body"},
         " Doc ",
         "paragraph 1 [Body]\n",
         {}},
        {"content text is the body unchanged, metadata still from text",
         {.title = "Doc", .text = "## Metadata\n**A:** b", .contentText = "## Metadata\n**C:** d"},
         "Doc",
         "heading 1 h2 [Metadata]\nparagraph 2 [C:]{strong}[ d]\n",
         {item("A", "b", Style::text)}},
        {"document metadata wins over the section",
         {.title = "Doc", .text = "Body\n## Metadata\n**A:** b", .metadata = documentMetadata},
         "Doc",
         "paragraph 1 [Body]\n",
         documentMetadata},
    };
    for (const auto& [name, document, title, blocks, metadata] : cases) {
        const auto detail = content(document);
        EXPECT_EQ(detail.title, title) << name;
        EXPECT_EQ(test::dumpBlocks(detail.blocks), blocks) << name;
        EXPECT_EQ(detail.metadataItems, metadata) << name;
    }
}

} // namespace
} // namespace kestrovane
