#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <QVariantMap>

namespace kestrovane {

// The appearance a QML view names by its number: 0 document, 1 assistant,
// 2 work narrative; any other number reads as document.
[[nodiscard]] LauncherMarkdownAppearance markdownAppearance(int value);

// One block as its QML view reads it: "kind" (heading, paragraph, list, quote, code,
// table, divider) and that kind's values, its texts as LauncherMarkdownText.
[[nodiscard]] QVariantMap markdownBlockProperties(const LauncherMarkdownBlock& block);

// The sizes, colours and spacings of one appearance, its colours resolved.
[[nodiscard]] QVariantMap markdownStyleProperties(LauncherMarkdownAppearance appearance);

} // namespace kestrovane
