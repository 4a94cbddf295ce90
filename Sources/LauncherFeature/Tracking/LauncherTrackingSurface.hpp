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

} // namespace kestrovane::LauncherTrackingSurface
