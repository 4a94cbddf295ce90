#pragma once

namespace kestrovane::LauncherCommandListMetrics {

// Where a command row sits against the list's visible band, and how tall it is.
struct RowVisibility {
    enum class Placement { above, visible, below };

    Placement placement = Placement::visible;
    double rowHeight = 0;

    bool operator==(const RowVisibility&) const = default;
};

} // namespace kestrovane::LauncherCommandListMetrics
