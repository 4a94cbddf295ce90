/*
 * Parses the input as Markdown and holds the result to limits taken from the input itself. The
 * blocks go through one std::visit, whose handlers pass each piece of content to a shared lambda
 * that counts it and checks its links. The running count is compared with the length of the text
 * once the last block is done, so growth inside lists, quotes and tables is caught as well as
 * growth in blocks.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"

namespace kestrovane::fuzz {
namespace {

// A link the document may open is one of the allowed kinds however its scheme is written.
void requireOpenableLinksAllowed(const LauncherMarkdownText& content) {
    for (const auto& run : content.runs()) {
        const auto& link = run.attributes.link;
        // The check runs one way: a link that is refused passes here whatever its scheme, and only
        // one reported as openable has to prove itself.
        if (!link || !isOpenableMarkdownLink(*link)) {
            continue;
        }
        const auto url = URL::parsed(text::trimmed(*link));
        const auto scheme = url ? text::lowercased(url->scheme()) : std::string();
        require(scheme == "http" || scheme == "https" || scheme == "mailto",
                "a document opens only http, https and mailto links");
    }
}

} // namespace

void checkMarkdownBlocks(Input input) {
    const auto markdown = text(input);
    const auto blocks = LauncherMarkdown::parseBlocks(markdown);
    // Every block and every level of nesting takes at least a byte of the text.
    require(blocks.size() <= markdown.size(), "no more blocks than bytes");
    // Counts contents, not blocks: a table adds one for each cell. The final limit of twice the
    // size plus two gives a text of 10 bytes room for 22 pieces and an empty one room for 2.
    std::size_t pieces = 0;
    const auto visit = [&](const LauncherMarkdownText& content) {
        ++pieces;
        requireOpenableLinksAllowed(content);
    };
    for (const auto& block : blocks) {
        // There is no catch-all handler, so a block kind added to the variant has to be handled
        // here before this compiles.
        std::visit(Overloaded{
                       [&](const LauncherMarkdownHeading& heading) { visit(heading.content); },
                       [&](const LauncherMarkdownTextBlock& paragraph) { visit(paragraph.content); },
                       [&](const LauncherMarkdownList& list) {
                           for (const auto& item : list.items) {
                               // The bound is strict: in a text of 10 bytes the levels 0 to 9 pass
                               // and 10 fails.
                               require(item.indentationLevel >= 0 &&
                                           static_cast<std::size_t>(item.indentationLevel) < markdown.size(),
                                       "list nesting is bounded by the text");
                               visit(item.content);
                           }
                       },
                       [&](const LauncherMarkdownQuote& quote) {
                           for (const auto& paragraph : quote.paragraphs) {
                               visit(paragraph.content);
                           }
                       },
                       [&](const LauncherMarkdownCodeBlock& code) { visit(code.content); },
                       [&](const LauncherMarkdownTable& table) {
                           for (const auto& row : table.rows) {
                               for (const auto& cell : row.cells) {
                                   // A row may have fewer cells than the table has columns; only
                                   // an index past the last column, or a negative one, fails.
                                   require(cell.columnIndex >= 0 &&
                                               static_cast<std::size_t>(cell.columnIndex) < table.columns.size(),
                                           "a table cell sits in one of its columns");
                                   visit(cell.content);
                               }
                           }
                       },
                       [](const LauncherMarkdownDivider&) {},
                   },
                   block);
    }
    // The text drawn stays in proportion to the text given.
    require(pieces <= 2 * markdown.size() + 2, "the blocks hold no more pieces than the text has room for");
}

} // namespace kestrovane::fuzz
