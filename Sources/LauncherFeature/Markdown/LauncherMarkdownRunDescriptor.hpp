/*
 * Holds the answer to which block a run belongs to, as one variant with a struct for each kind of
 * block. The structs carry the identities of the enclosing components and compare by value. Plain
 * and bold words of one paragraph thus give equal descriptors, while two paragraphs differ.
 */
#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownParsedText.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// Which block a run of parsed text belongs to.
struct LauncherMarkdownRunDescriptor {
    struct Heading {
        std::int64_t identity = 0;
        std::int64_t level = 1;
        bool operator==(const Heading&) const = default;
    };
    struct Paragraph {
        std::int64_t identity = 0;
        bool operator==(const Paragraph&) const = default;
    };
    // Nested lists share the identity of the outermost one, so the item identity, marker and level
    // tell their rows apart.
    struct List {
        std::int64_t identity = 0; // the outermost list
        std::int64_t itemIdentity = 0;
        // Absent when no paragraph encloses the run.
        std::optional<std::int64_t> paragraphIdentity{};
        LauncherMarkdownListItem::Marker marker = LauncherMarkdownListItem::Unordered{};
        // Number of lists around the item minus one: 0 in a top-level list.
        std::int64_t indentationLevel = 0;
        bool operator==(const List&) const = default;
    };
    struct Quote {
        std::int64_t identity = 0;
        // Equal to the quote's identity when the run has no paragraph.
        std::int64_t paragraphIdentity = 0;
        bool operator==(const Quote&) const = default;
    };
    struct Code {
        std::int64_t identity = 0;
        std::optional<std::string> language{};
        bool operator==(const Code&) const = default;
    };
    struct Divider {
        std::int64_t identity = 0;
        bool operator==(const Divider&) const = default;
    };
    struct Table {
        std::int64_t identity = 0;
        std::vector<LauncherMarkdownTable::Column> columns{};
        // Identity of the header row if isHeader is set, otherwise of the body row.
        std::int64_t rowIdentity = 0;
        bool isHeader = false;
        // Column value of the cell component.
        std::int64_t columnIndex = 0;
        bool operator==(const Table&) const = default;
    };
    struct Fallback {
        bool operator==(const Fallback&) const = default;
    };
    using Kind = std::variant<Heading, Paragraph, List, Quote, Code, Divider, Table, Fallback>;

    Kind kind = Fallback{};

    // Classifies a run by its block components, innermost first (none for a run
    // without any).
    explicit LauncherMarkdownRunDescriptor(const std::vector<LauncherMarkdownPresentationComponent>& components);

    bool operator==(const LauncherMarkdownRunDescriptor&) const = default;
};

} // namespace kestrovane
