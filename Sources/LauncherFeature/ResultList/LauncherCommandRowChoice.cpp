#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"

namespace kestrovane {

LauncherCommandRowChoice LauncherCommandRowChoice::choose(const LauncherCommand& command,
                                                          const std::optional<std::string>& inlineResultID,
                                                          bool isExpandedTracking) {
    switch (command.identity().category) {
    case CommandCategory::translation:
        return {.view = View::translationCard};
    case CommandCategory::calculator:
        return {.view = carriesColour(command) ? View::colorCard : View::calculatorCard};
    case CommandCategory::weather:
        return {.view = View::weatherCard};
    case CommandCategory::tracking:
        if (inlineResultID == command.id()) {
            return {.view = View::trackingCard, .opensTrackingDetails = true};
        }
        if (isExpandedTracking) {
            return {.view = View::trackingCard, .showsTrackingHeader = true, .opensTrackingDetails = true};
        }
        return {.view = View::resultRow, .opensTrackingDetails = true};
    default:
        return {.view = View::resultRow};
    }
}

bool isRowSelected(const LauncherCommandListSnapshot& snapshot, const LauncherCommand& command) {
    return !snapshot.isMediaPlaybackSelected && snapshot.selectedCommandID == command.id();
}

bool isExpandedTracking(const LauncherCommandListSnapshot& snapshot, const LauncherCommand& command) {
    if (snapshot.expandedTrackingCommandID == command.id()) {
        return true;
    }
    const auto* tracking = command.content().as<LauncherTrackingContent>();
    return tracking && snapshot.expandedTrackingNumber == tracking->trackingNumber;
}

bool carriesColour(const LauncherCommand& command) {
    const auto& content = command.content();
    if (content.is<ColorInterpretation>()) {
        return true;
    }
    const auto* clipboard = content.as<LauncherClipboardContent>();
    return clipboard && clipboard->color;
}

namespace {

// How much of the selection's fill a row that is only under the pointer shows.
constexpr double hoverShareOfSelection = 0.3;

double highlightOpacity(double selectedOpacity, bool isSelected, bool isHovered) {
    if (isSelected) {
        return selectedOpacity;
    }
    return isHovered ? selectedOpacity * hoverShareOfSelection : 0;
}

} // namespace

double selectableRowHighlightOpacity(bool isSelected, bool isHovered) {
    return highlightOpacity(0.1, isSelected, isHovered);
}

double actionRowHighlightOpacity(bool isSelected, bool isHovered) {
    return highlightOpacity(0.12, isSelected, isHovered);
}

} // namespace kestrovane
