/*
 * Defines the blocks that a markdown text is broken into for display, joined in one variant. The
 * blocks are plain values whose text keeps its inline styling. Identities let the code that fills
 * the blocks decide whether more text belongs to an existing block, item, paragraph or row.
 * Nesting is not modelled as a tree: list depth is a number on each item, and a quote holds only
 * text paragraphs.
 */
#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// Identities are the parser's numbers for block components: unique within one
// parse, meaningless across parses.
struct LauncherMarkdownHeading {
    std::int64_t identity = 0;
    std::int64_t level = 1;
    LauncherMarkdownText content{};

    // Identities take part in the comparison, so equal text with different parser numbers compares
    // unequal.
    bool operator==(const LauncherMarkdownHeading&) const = default;
};

// Serves both as a block of its own and as one paragraph inside a quote.
struct LauncherMarkdownTextBlock {
    std::int64_t identity = 0; // 0: text outside any recognised block
    LauncherMarkdownText content{};

    bool operator==(const LauncherMarkdownTextBlock&) const = default;
};

// Each item carries its own marker and depth, so ordered and unordered items can stand in the same
// list.
struct LauncherMarkdownListItem {
    struct Ordered {
        std::int64_t ordinal = 1;
        bool operator==(const Ordered&) const = default;
    };
    struct Unordered {
        bool operator==(const Unordered&) const = default;
    };
    using Marker = std::variant<Ordered, Unordered>;

    std::int64_t identity = 0;
    // The paragraph the item's latest text came from.
    std::optional<std::int64_t> paragraphIdentity{};
    Marker marker = Unordered{};
    std::int64_t indentationLevel = 0; // 0 for the outermost list
    LauncherMarkdownText content{};    // paragraphs joined by two line feeds

    bool operator==(const LauncherMarkdownListItem&) const = default;
};

// Items of nested lists sit in this same vector, in the order their text arrived.
struct LauncherMarkdownList {
    std::int64_t identity = 0; // the outermost list around the items
    std::vector<LauncherMarkdownListItem> items{};

    bool operator==(const LauncherMarkdownList&) const = default;
};

struct LauncherMarkdownQuote {
    std::int64_t identity = 0;
    std::vector<LauncherMarkdownTextBlock> paragraphs{};

    bool operator==(const LauncherMarkdownQuote&) const = default;
};

// The content still holds the line feed that ends the last line; codeDisplayContent drops it for
// drawing.
struct LauncherMarkdownCodeBlock {
    std::int64_t identity = 0;
    std::optional<std::string> language{}; // the fence's hint, unchanged
    LauncherMarkdownText content{};

    bool operator==(const LauncherMarkdownCodeBlock&) const = default;
};

struct LauncherMarkdownTable {
    struct Column {
        enum class Alignment { leading, center, trailing };
        Alignment alignment = Alignment::leading;
        bool operator==(const Column&) const = default;
    };
    // A row may have no entry for a column, so find a cell by its columnIndex and not by its place
    // in the vector.
    struct Cell {
        std::int64_t columnIndex = 0;
        LauncherMarkdownText content{};
        bool operator==(const Cell&) const = default;
    };
    struct Row {
        std::int64_t identity = 0;
        bool isHeader = false;
        std::vector<Cell> cells{};
        bool operator==(const Row&) const = default;
    };

    std::int64_t identity = 0;
    // One entry per column, as given by the run that opened the table; a row may hold fewer cells.
    std::vector<Column> columns{};
    std::vector<Row> rows{};

    bool operator==(const LauncherMarkdownTable&) const = default;
};

// Without fields, all dividers compare equal.
struct LauncherMarkdownDivider {
    bool operator==(const LauncherMarkdownDivider&) const = default;
};

using LauncherMarkdownBlock =
    std::variant<LauncherMarkdownHeading, LauncherMarkdownTextBlock, LauncherMarkdownList, LauncherMarkdownQuote,
                 LauncherMarkdownCodeBlock, LauncherMarkdownTable, LauncherMarkdownDivider>;

} // namespace kestrovane
