#pragma once

namespace kestrovane::LauncherCommandDetailLayout {

// The metadata column's width for the panel's available width.
[[nodiscard]] double metadataColumnWidth(double availableWidth);

// The keys that scroll the content column.
enum class ScrollKey { upArrow, downArrow, pageUp, pageDown };

// Where a key scrolls the content column from `currentOffset`, held between the
// top and `maximumOffset` (the content's height past the viewport).
[[nodiscard]] double scrollTarget(double currentOffset, ScrollKey key, double maximumOffset);

} // namespace kestrovane::LauncherCommandDetailLayout
