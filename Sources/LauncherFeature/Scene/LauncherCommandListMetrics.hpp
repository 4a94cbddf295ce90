#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kestrovane::LauncherCommandListMetrics {

// Where a command row sits against the list's visible band, and how tall it is.
struct RowVisibility {
    enum class Placement { above, visible, below };

    Placement placement = Placement::visible;
    double rowHeight = 0;

    bool operator==(const RowVisibility&) const = default;
};

// How the list lays out its sections: the scope opened and whether the parcel
// tracking section hides its header (the tracking answer stands above it).
struct ListLayout {
    bool isCommandScopeActive = false;
    bool hidesTrackingHeaders = false;
};

// A unit point of a row that a scroll aligns with the same point of the viewport.
struct ScrollAnchor {
    double x = 0.5;
    double y = 0;

    bool operator==(const ScrollAnchor&) const = default;
};

inline constexpr double rowSpacing = 2;
inline constexpr double plainRowHeight = 48;
inline constexpr double firstSectionHeaderHeight = 20;
inline constexpr double sectionHeaderHeight = 24;
inline constexpr double unmeasuredViewportHeight = 320;

// The height a command's row is predicted to have before it is laid out.
[[nodiscard]] double rowHeight(const LauncherCommand& command);
// Whether a section draws its header in this layout.
[[nodiscard]] bool showsHeader(const CommandSection& section, const ListLayout& layout);
// The height of the spacer above the first section.
[[nodiscard]] double topInset(const std::vector<CommandSection>& sections, const ListLayout& layout);
// The y of the bottom edge of the row with `commandID`, from the top of the list's
// content; nothing when no section holds it.
[[nodiscard]] std::optional<double>
rowBottomOffset(std::string_view commandID, const std::vector<CommandSection>& sections, const ListLayout& layout);
// The predicted height of the first row with `commandID`; a plain row's when none has it.
[[nodiscard]] double rowHeight(std::string_view commandID, const std::vector<CommandSection>& sections);
// The anchor that puts a row's bottom edge on the bottom of the visible band, kept
// between 0.12 and 0.82 so a tall row still shows its top.
[[nodiscard]] ScrollAnchor bottomAnchor(double rowHeight, double viewportHeight, double visibleHeight);
// Whether the row is wholly seen with the list at its top.
[[nodiscard]] bool fitsAtTop(std::optional<double> rowBottomOffset, double visibleHeight);

} // namespace kestrovane::LauncherCommandListMetrics
