#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"

#include <string>

namespace kestrovane {

class LauncherContextSuggestion;
struct ContextSuggestionCardContent;

// The card under the search field that suggests the tracked parcel or the day's schedule.
namespace ContextSuggestionCard {

// What the card draws besides its chrome.
struct Face {
    std::string symbol; // on the round badge
    std::string title;
    std::string headlineDetail;
    std::string subtitle;
    SRGBColor accent; // tints the badge and the background

    bool operator==(const Face&) const = default;
};

// A parcel reads as the tracking card's header does: its number beside the title and
// the card's status line below.
[[nodiscard]] Face face(const ContextSuggestionCardContent& content, const LauncherContextSuggestion& schedule);

} // namespace ContextSuggestionCard

} // namespace kestrovane
