#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What the detail panel shows of a document.
struct LauncherCommandDetailContent {
    std::string title;
    std::vector<LauncherMarkdownBlock> blocks;
    std::vector<CommandDetailMetadataItem> metadataItems;

    bool operator==(const LauncherCommandDetailContent&) const = default;
};

// A detail text may carry its metadata as a "## Metadata" section of lines
// "**Key:** value". These split such a text into its body and its items. Lines end
// at a line feed; a carriage return before it is dropped, so CRLF text reads alike.
namespace LauncherCommandDetailMarkdown {

// The lines of the first metadata section joined by line feeds, none without a section.
[[nodiscard]] std::optional<std::string> metadataSection(std::string_view text);

// The text without any of its metadata sections.
[[nodiscard]] std::string bodyRemovingMetadata(std::string_view text);

// The items of the first metadata section, in line order; lines that are not
// metadata lines are skipped.
[[nodiscard]] std::vector<CommandDetailMetadataItem> metadataItems(std::string_view text);

// One "**Key:** value" line as an item: "Status" makes a tag, "Command" and values of
// 49 or more characters make code.
[[nodiscard]] std::optional<CommandDetailMetadataItem> metadataItem(std::string_view line);

// The plain text of a leading level-1 heading, trimmed; none when empty or absent.
[[nodiscard]] std::optional<std::string> leadingHeadingTitle(const std::vector<LauncherMarkdownBlock>& blocks);

[[nodiscard]] LauncherCommandDetailContent content(const CommandDetailDocument& document);

} // namespace LauncherCommandDetailMarkdown
} // namespace kestrovane
