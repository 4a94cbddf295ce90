#pragma once

#include <optional>
#include <string>
#include <string_view>

// The opened parcel's scrolling timeline: where a change of the selected event scrolls.
namespace kestrovane::LauncherTrackingSurface {

// A spacer above the card; the first event scrolls here so the card's start shows too.
inline constexpr std::string_view topAnchorID = "__tracking-inline-detail-top__";

struct ScrollTarget {
    enum class Alignment { top, center };
    std::string identity;
    Alignment alignment = Alignment::center;
    bool operator==(const ScrollTarget&) const = default;
};

// None when no event is selected: the scroll position stays.
[[nodiscard]] std::optional<ScrollTarget> scrollTarget(const std::optional<std::string>& selectedEventScrollID,
                                                       int selectedEventIndex);

// The scroll view's content offset that shows a target `targetHeight` tall at `targetY`
// in the content: its top at the view's top, or its middle at the view's middle, kept
// within the range the content can scroll.
[[nodiscard]] double scrollOffset(ScrollTarget::Alignment alignment, double targetY, double targetHeight,
                                  double viewportHeight, double contentHeight);

} // namespace kestrovane::LauncherTrackingSurface
