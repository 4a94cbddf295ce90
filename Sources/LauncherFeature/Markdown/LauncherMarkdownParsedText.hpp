#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One block component enclosing a run of parsed markdown.
struct LauncherMarkdownPresentationComponent {
    enum class Kind {
        paragraph,
        header,
        orderedList,
        unorderedList,
        listItem,
        codeBlock,
        blockQuote,
        thematicBreak,
        table,
        tableHeaderRow,
        tableRow,
        tableCell,
    };

    Kind kind = Kind::paragraph;
    std::int64_t identity = 0;
    // The header's level, the list item's ordinal, the row's index or the cell's column.
    std::int64_t value = 0;
    std::optional<std::string> language{};                // code blocks
    std::vector<LauncherMarkdownTable::Column> columns{}; // tables

    bool operator==(const LauncherMarkdownPresentationComponent&) const = default;
};

// A maximal stretch of parsed text with equal attributes, with the block components
// around it, innermost first.
struct LauncherMarkdownParsedRun {
    std::string text;
    LauncherMarkdownInlineAttributes attributes{};
    std::vector<LauncherMarkdownPresentationComponent> components{};

    bool operator==(const LauncherMarkdownParsedRun&) const = default;
};

// The visible text of every block run together, as runs in document order.
using LauncherMarkdownParsedText = std::vector<LauncherMarkdownParsedRun>;

class LauncherMarkdownParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses markdown text into runs; throws when the text cannot be parsed at all.
using LauncherMarkdownParseOperation = std::function<LauncherMarkdownParsedText(std::string_view markdown)>;

} // namespace kestrovane
