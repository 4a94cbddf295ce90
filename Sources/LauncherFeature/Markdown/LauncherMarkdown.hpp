#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownParsedText.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownRunDescriptor.hpp"

#include <string_view>
#include <vector>

namespace kestrovane::LauncherMarkdown {

// The default parse: GitHub-flavoured markdown (tables, strikethrough) over
// cmark-gfm. Images become their alt text, raw HTML stays literal text.
[[nodiscard]] LauncherMarkdownParsedText parseOptions(std::string_view markdown);

// The blocks of a markdown text, in document order. Blank text gives none without
// parsing; a parse that throws gives the whole text as one plain paragraph.
[[nodiscard]] std::vector<LauncherMarkdownBlock>
parseBlocks(std::string_view markdown, const LauncherMarkdownParseOperation& parse = parseOptions);

// Adds one run's text to the blocks, extending the last block when the run belongs to it.
void appendRun(const LauncherMarkdownText& text, const LauncherMarkdownRunDescriptor& descriptor,
               std::vector<LauncherMarkdownBlock>& blocks);

} // namespace kestrovane::LauncherMarkdown
