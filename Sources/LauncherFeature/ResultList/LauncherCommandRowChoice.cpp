/*
 * Holds the decisions behind drawing a row, apart from the views: which card or plain row stands
 * for a command, whether it is selected or expanded, and how strong its highlight is. The
 * functions depend on their arguments alone. `choose` takes the expanded state as a flag, which
 * `isExpandedTracking` can work out from the snapshot.
 */
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"

namespace kestrovane {

LauncherCommandRowChoice LauncherCommandRowChoice::choose(const LauncherCommand& command,
                                                          const std::optional<std::string>& inlineResultID,
                                                          bool isExpandedTracking) {
    switch (command.identity().category) {
    case CommandCategory::translation:
        return {.card = AnswerCardKind::translation};
    case CommandCategory::calculator:
        // Colour answers share the calculator category, so the content has to tell them apart.
        return {.card = carriesColour(command) ? AnswerCardKind::color : AnswerCardKind::calculator};
    case CommandCategory::weather:
        return {.card = AnswerCardKind::weather};
    case CommandCategory::tracking:
        // Tested before the expanded state: a parcel that is both the inline answer and expanded
        // is drawn without the header. An absent inline id equals no command's id.
        if (inlineResultID == command.id()) {
            return {.card = AnswerCardKind::tracking, .opensTrackingDetails = true};
        }
        if (isExpandedTracking) {
            return {.card = AnswerCardKind::tracking, .showsTrackingHeader = true, .opensTrackingDetails = true};
        }
        return {.opensTrackingDetails = true};
    // These are listed instead of using a default, so that a compiler which checks switches can
    // point out a category added later. A clipboard entry holding a colour stays a plain row, as
    // only the calculator case asks about colour.
    case CommandCategory::clipboard:
    case CommandCategory::suggestions:
    case CommandCategory::calendarEvents:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
    case CommandCategory::fileSearch:
        return {};
    }
    return {};
}

bool isRowSelected(const LauncherCommandListSnapshot& snapshot, const LauncherCommand& command) {
    // With no selected command the comparison is false, so no row is drawn selected.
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
    // A hovered result row gets 0.1 * 0.3 = 0.03 and a hovered action row 0.12 * 0.3 = 0.036.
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
