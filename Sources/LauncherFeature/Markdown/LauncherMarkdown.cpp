/*
 * Builds display blocks from a parsed markdown text, one run at a time. The parse yields runs of
 * equally styled text with their block components; each run gets a descriptor, and appendRun
 * either extends the last block or appends a new one. Identities decide which of the two happens,
 * so neighbouring blocks of the same kind stay apart. Only the last block is ever extended, which
 * means runs must arrive in document order.
 */
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane::LauncherMarkdown {
namespace {

using Descriptor = LauncherMarkdownRunDescriptor;
using Blocks = std::vector<LauncherMarkdownBlock>;

// The last block when it is a `Block` with `identity`, else none.
template <typename Block> Block* lastBlockWithIdentity(Blocks& blocks, std::int64_t identity) {
    // Calling back() on an empty vector is undefined, so this check has to come first.
    if (blocks.empty()) {
        return nullptr;
    }
    auto* block = std::get_if<Block>(&blocks.back());
    return block != nullptr && block->identity == identity ? block : nullptr;
}

// The last block when it is a `Block` with `identity`, else a new empty one appended.
template <typename Block> Block& lastOrNewBlock(Blocks& blocks, std::int64_t identity, Block fresh) {
    if (auto* block = lastBlockWithIdentity<Block>(blocks, identity)) {
        return *block;
    }
    // The returned reference points into the vector and is valid only until another block is
    // added.
    return std::get<Block>(blocks.emplace_back(std::move(fresh)));
}

// Fallback text comes through here with identity 0, so consecutive fallback runs merge into one
// paragraph.
void appendParagraph(const LauncherMarkdownText& text, std::int64_t identity, Blocks& blocks) {
    lastOrNewBlock(blocks, identity, LauncherMarkdownTextBlock{.identity = identity}).content.append(text);
}

void appendListText(const LauncherMarkdownText& text, const Descriptor::List& run, Blocks& blocks) {
    // The list is matched by the run's list identity, and nesting is stored as an indentation
    // level on each item, so nested lists stay in one flat sequence.
    auto& list = lastOrNewBlock(blocks, run.identity, LauncherMarkdownList{.identity = run.identity});
    if (list.items.empty() || list.items.back().identity != run.itemIdentity) {
        list.items.push_back({.identity = run.itemIdentity,
                              .paragraphIdentity = run.paragraphIdentity,
                              .marker = run.marker,
                              .indentationLevel = run.indentationLevel,
                              .content = text});
        return;
    }
    auto& item = list.items.back();
    // A break is added only when both paragraphs are known and differ. With "First" from paragraph
    // 4 and then "Second" from paragraph 5, the item holds "First", two line feeds and "Second"; a
    // further run from 5 is joined directly.
    if (item.paragraphIdentity && run.paragraphIdentity && item.paragraphIdentity != run.paragraphIdentity) {
        item.content.append("\n\n", {});
    }
    // Updated on every run, so the next comparison is with the text added last and not with the
    // item's first paragraph.
    item.paragraphIdentity = run.paragraphIdentity;
    item.content.append(text);
}

void appendQuoteText(const LauncherMarkdownText& text, const Descriptor::Quote& run, Blocks& blocks) {
    auto& quote = lastOrNewBlock(blocks, run.identity, LauncherMarkdownQuote{.identity = run.identity});
    // Unlike list items, quote paragraphs stay separate entries, which lets the view space them
    // itself.
    if (quote.paragraphs.empty() || quote.paragraphs.back().identity != run.paragraphIdentity) {
        quote.paragraphs.push_back({.identity = run.paragraphIdentity, .content = text});
        return;
    }
    quote.paragraphs.back().content.append(text);
}

void appendTableText(const LauncherMarkdownText& text, const Descriptor::Table& run, Blocks& blocks) {
    // The columns are taken from the run that opens the table; those of later runs are not looked
    // at.
    auto& table =
        lastOrNewBlock(blocks, run.identity, LauncherMarkdownTable{.identity = run.identity, .columns = run.columns});
    // The first run of a row also settles whether it is a header.
    if (table.rows.empty() || table.rows.back().identity != run.rowIdentity) {
        table.rows.push_back(
            {.identity = run.rowIdentity, .isHeader = run.isHeader, .cells = {{run.columnIndex, text}}});
        return;
    }
    auto& cells = table.rows.back().cells;
    // Cells are matched by column number, not by position. Empty runs never get here from
    // parseBlocks, so a row with text only in columns 0 and 2 holds two cells.
    const auto cell = std::find_if(cells.begin(), cells.end(), [&](const LauncherMarkdownTable::Cell& candidate) {
        return candidate.columnIndex == run.columnIndex;
    });
    if (cell == cells.end()) {
        cells.push_back({run.columnIndex, text});
    } else {
        cell->content.append(text);
    }
}

} // namespace

std::vector<LauncherMarkdownBlock> parseBlocks(std::string_view markdown, const LauncherMarkdownParseOperation& parse) {
    // Trimming serves this test only; the parser gets the text with its outer whitespace intact.
    if (text::trimmed(markdown).empty()) {
        return {};
    }
    LauncherMarkdownParsedText parsed;
    try {
        parsed = parse(markdown);
    } catch (const std::exception&) {
        // Only exceptions derived from std::exception end up here; others reach the caller.
        // Identity 0 marks the text as outside any recognised block.
        return {LauncherMarkdownTextBlock{.identity = 0, .content = LauncherMarkdownText(std::string(markdown))}};
    }
    Blocks blocks;
    for (auto& run : parsed) {
        // An empty run would open a block with nothing in it. This applies to dividers as well:
        // one appears only if its run carries text.
        if (run.text.empty()) {
            continue;
        }
        LauncherMarkdownText text;
        // The text is moved out of the run, but its components are left untouched for the
        // descriptor on the next line.
        text.append(std::move(run.text), run.attributes);
        appendRun(text, LauncherMarkdownRunDescriptor(run.components), blocks);
    }
    return blocks;
}

void appendRun(const LauncherMarkdownText& text, const LauncherMarkdownRunDescriptor& descriptor, Blocks& blocks) {
    std::visit(Overloaded{
                   [&](const Descriptor::Heading& run) {
                       // The identity check keeps two headings in a row apart, while one heading
                       // made of plain and bold runs stays whole.
                       if (auto* heading = lastBlockWithIdentity<LauncherMarkdownHeading>(blocks, run.identity)) {
                           heading->content.append(text);
                           return;
                       }
                       blocks.emplace_back(LauncherMarkdownHeading{run.identity, run.level, text});
                   },
                   [&](const Descriptor::Paragraph& run) { appendParagraph(text, run.identity, blocks); },
                   [&](const Descriptor::Fallback&) { appendParagraph(text, 0, blocks); },
                   [&](const Descriptor::Code& run) {
                       if (auto* code = lastBlockWithIdentity<LauncherMarkdownCodeBlock>(blocks, run.identity)) {
                           code->content.append(text);
                           return;
                       }
                       blocks.emplace_back(LauncherMarkdownCodeBlock{run.identity, run.language, text});
                   },
                   [&](const Descriptor::Quote& run) { appendQuoteText(text, run, blocks); },
                   [&](const Descriptor::List& run) { appendListText(text, run, blocks); },
                   [&](const Descriptor::Table& run) { appendTableText(text, run, blocks); },
                   [&](const Descriptor::Divider&) {
                       // Dividers hold no identity to compare, so several in a row become one.
                       if (blocks.empty() || !std::holds_alternative<LauncherMarkdownDivider>(blocks.back())) {
                           blocks.emplace_back(LauncherMarkdownDivider{});
                       }
                   },
               },
               descriptor.kind);
}

} // namespace kestrovane::LauncherMarkdown
