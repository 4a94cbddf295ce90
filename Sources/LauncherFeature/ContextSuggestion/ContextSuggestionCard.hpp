#pragma once

#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"
#include "LauncherFeature/CommandIcon/CommandIconColors.hpp"

#include <string>

namespace kestrovane {

class LauncherCommand;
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

// The command's tracking content, or, before it was looked up, a parcel being
// searched for under the command's subtitle.
[[nodiscard]] LauncherTrackingContent trackingContent(const LauncherCommand& command);
// "Buscando..." while loading, "No disponible" on an error, else the first event's
// status and location, else the status text.
[[nodiscard]] std::string trackingSubtitle(const LauncherTrackingContent& content);
[[nodiscard]] Face face(const ContextSuggestionCardContent& content, const LauncherContextSuggestion& schedule);

} // namespace ContextSuggestionCard

} // namespace kestrovane
