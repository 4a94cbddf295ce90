/*
 * Turns Markdown blocks into plain text so that tests can compare a whole document as one string.
 * dumpBlocks writes a line per block, with indented lines for list items, quote paragraphs and
 * table rows, and passes inline content to dumpText. Identities are printed for everything but
 * dividers, so a change in how blocks are numbered shows up in the dump as well as a change in
 * content.
 */
#include "LauncherMarkdownBlockDump.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"

#include <fmt/format.h>

namespace kestrovane::test {
namespace {

// Writes a newline as a backslash and "n", which keeps a block with several lines of text on a
// single line of the dump. Other characters pass through unchanged.
std::string escaped(const std::string& text) {
    std::string result;
    for (const char character : text) {
        // Both branches are made strings because the conditional operator needs one common type
        // for a literal and a character.
        result += character == '\n' ? std::string("\\n") : std::string(1, character);
    }
    return result;
}

std::string attributes(const LauncherMarkdownInlineAttributes& attributes) {
    std::vector<std::string> names;
    // Names come out in the order of this table, then the link, whatever order the attributes were
    // set in. Reordering the rows changes the text that tests expect.
    const std::pair<InlinePresentationIntent, const char*> intents[] = {
        {InlinePresentationIntent::emphasized, "em"},
        {InlinePresentationIntent::stronglyEmphasized, "strong"},
        {InlinePresentationIntent::code, "code"},
        {InlinePresentationIntent::strikethrough, "strike"},
    };
    for (const auto& [intent, name] : intents) {
        // One value can hold several intents at once, so each is tested separately: emphasised and
        // strong text gives "em,strong".
        if (contains(attributes.intent, intent)) {
            names.emplace_back(name);
        }
    }
    if (attributes.link) {
        names.push_back("link=" + *attributes.link);
    }
    // The doubled braces print as literal ones around the joined names, as in {em,link=x}. A run
    // without attributes adds nothing and appears as bare [text].
    return names.empty() ? std::string() : fmt::format("{{{}}}", fmt::join(names, ","));
}

const char* alignmentName(LauncherMarkdownTable::Column::Alignment alignment) {
    switch (alignment) {
    case LauncherMarkdownTable::Column::Alignment::leading:
        return "leading";
    case LauncherMarkdownTable::Column::Alignment::center:
        return "center";
    case LauncherMarkdownTable::Column::Alignment::trailing:
        return "trailing";
    }
    // Reached only by a value outside the three enumerators. Leaving out a default case lets
    // compilers warn when a new alignment is not handled.
    return "?";
}

} // namespace

// Brackets make the borders between runs visible: a plain "a" followed by a strong "b" gives
// [a][b]{strong}, which differs from one run holding both. Text with no runs gives an empty
// string.
std::string dumpText(const LauncherMarkdownText& text) {
    std::string dump;
    for (const auto& run : text.runs()) {
        dump += fmt::format("[{}]{}", escaped(run.text), attributes(run.attributes));
    }
    return dump;
}

std::string dumpBlocks(const std::vector<LauncherMarkdownBlock>& blocks) {
    std::string dump;
    for (const auto& block : blocks) {
        // The visit compiles only if there is a handler for every kind of block, so a new kind has
        // to be given a format here.
        std::visit(
            Overloaded{
                [&](const LauncherMarkdownHeading& heading) {
                    dump +=
                        fmt::format("heading {} h{} {}\n", heading.identity, heading.level, dumpText(heading.content));
                },
                [&](const LauncherMarkdownTextBlock& paragraph) {
                    dump += fmt::format("paragraph {} {}\n", paragraph.identity, dumpText(paragraph.content));
                },
                [&](const LauncherMarkdownList& list) {
                    dump += fmt::format("list {}\n", list.identity);
                    for (const auto& item : list.items) {
                        // Null for an unordered item, which then prints a bullet in place of its
                        // number.
                        const auto* ordered = std::get_if<LauncherMarkdownListItem::Ordered>(&item.marker);
                        // A missing paragraph identity prints as "p-". An ordered item 2 at level
                        // 0 with text "x", identity 5 and paragraph 4 reads "item 5 p4 2. level 0
                        // [x]".
                        dump += fmt::format("  item {} p{} {} level {} {}\n", item.identity,
                                            item.paragraphIdentity ? std::to_string(*item.paragraphIdentity) : "-",
                                            ordered ? std::to_string(ordered->ordinal) + "." : "•",
                                            item.indentationLevel, dumpText(item.content));
                    }
                },
                [&](const LauncherMarkdownQuote& quote) {
                    dump += fmt::format("quote {}\n", quote.identity);
                    for (const auto& paragraph : quote.paragraphs) {
                        dump += fmt::format("  paragraph {} {}\n", paragraph.identity, dumpText(paragraph.content));
                    }
                },
                [&](const LauncherMarkdownCodeBlock& code) {
                    // A block without a language prints "-", so the fields that follow keep their
                    // place on the line.
                    dump += fmt::format("code {} {} {}\n", code.identity, code.language.value_or("-"),
                                        dumpText(code.content));
                },
                [&](const LauncherMarkdownTable& table) {
                    std::vector<std::string> columns;
                    for (const auto& column : table.columns) {
                        columns.emplace_back(alignmentName(column.alignment));
                    }
                    dump += fmt::format("table {} {}\n", table.identity, fmt::join(columns, " "));
                    for (const auto& row : table.rows) {
                        // The row line is built in pieces and its newline is added after the last
                        // cell.
                        dump += fmt::format("  row {}{}", row.identity, row.isHeader ? " header" : "");
                        for (const auto& cell : row.cells) {
                            // The column index is printed with each cell, so a gap stays visible:
                            // cells for columns 0 and 2 give " 0:[a] 2:[c]".
                            dump += fmt::format(" {}:{}", cell.columnIndex, dumpText(cell.content));
                        }
                        dump += "\n";
                    }
                },
                [&](const LauncherMarkdownDivider&) { dump += "divider\n"; },
            },
            block);
    }
    return dump;
}

} // namespace kestrovane::test
