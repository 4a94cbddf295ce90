#pragma once

#include <optional>
#include <string_view>

namespace kestrovane {

class LauncherTextMeasurer;

// Widths of text in the search field's font, shared by the input row, the caret
// and the inline answer hint.
namespace LauncherSearchTextMetrics {

// The width of the text in the query field's font, rounded up to a whole point.
[[nodiscard]] double searchTextWidth(const LauncherTextMeasurer& measurer, std::string_view text);

// With inline arguments the query field shrinks to its trimmed text plus 10, from
// 40 to 260 points; without them it has no fixed width.
[[nodiscard]] std::optional<double> inlineArgumentQueryFieldWidth(const LauncherTextMeasurer& measurer,
                                                                  std::string_view query, bool hasInlineArguments);

} // namespace LauncherSearchTextMetrics

} // namespace kestrovane
