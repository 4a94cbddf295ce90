#pragma once

namespace kestrovane::LauncherCommandDetailLayout {

// The metadata column's width for the panel's available width.
[[nodiscard]] double metadataColumnWidth(double availableWidth);

// The keys that scroll the content column.
enum class ScrollKey { upArrow, downArrow, pageUp, pageDown };

// Where a key scrolls the content column from `currentOffset`, held between the
// top and `maximumOffset` (the content's height past the viewport).
[[nodiscard]] double scrollTarget(double currentOffset, ScrollKey key, double maximumOffset);

// A scrolling column: how far it is scrolled, and how far it can be.
struct ScrollColumn {
    double offset = 0;
    double maximumOffset = 0;

    bool operator==(const ScrollColumn&) const = default;
};

// Where a key scrolls the content and metadata columns: down, the document to its end
// and then its metadata; up, the metadata back to its top and then the document. So
// a long metadata column beside a short document is read from the keyboard too.
struct ScrollOffsets {
    double content = 0;
    double metadata = 0;

    bool operator==(const ScrollOffsets&) const = default;
};
[[nodiscard]] ScrollOffsets scrollTargets(ScrollColumn content, ScrollColumn metadata, ScrollKey key);

} // namespace kestrovane::LauncherCommandDetailLayout
