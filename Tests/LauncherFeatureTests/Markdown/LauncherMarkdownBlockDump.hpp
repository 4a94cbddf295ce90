#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// The blocks as text, one line per block, item, paragraph or row; runs as
// "[text]" with their attributes ("[word]{em}", "[site]{link=https://…}").
[[nodiscard]] std::string dumpBlocks(const std::vector<LauncherMarkdownBlock>& blocks);
[[nodiscard]] std::string dumpText(const LauncherMarkdownText& text);

} // namespace kestrovane::test
