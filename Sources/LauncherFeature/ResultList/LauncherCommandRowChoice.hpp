#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Results/AnswerCardKind.hpp"
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// Which view draws a command in the result list.
struct LauncherCommandRowChoice {
    // The answer card the row is drawn as; none for the plain result row.
    std::optional<AnswerCardKind> card = std::nullopt;
    // A tracking card standing in the list, not as the inline answer, shows its header.
    bool showsTrackingHeader = false;
    // Parcel rows and cards open the parcel's details instead of running the command.
    bool opensTrackingDetails = false;

    // Inline answers draw as their cards; an expanded parcel as its timeline card.
    [[nodiscard]] static LauncherCommandRowChoice
    choose(const LauncherCommand& command, const std::optional<std::string>& inlineResultID, bool isExpandedTracking);

    bool operator==(const LauncherCommandRowChoice&) const = default;
};

// A row is drawn selected unless the now-playing row holds the selection.
[[nodiscard]] bool isRowSelected(const LauncherCommandListSnapshot& snapshot, const LauncherCommand& command);
// The parcel expanded in the list, by its command or, failing that, by its number.
[[nodiscard]] bool isExpandedTracking(const LauncherCommandListSnapshot& snapshot, const LauncherCommand& command);

// A colour answer, or a clipboard entry holding a colour.
[[nodiscard]] bool carriesColour(const LauncherCommand& command);

// The highlight of a selectable result row: selection wins over hover, which is a faint
// fill, a small share of the selection's, so the row under the pointer never reads as a
// second selected row and the one Return runs stays plain.
[[nodiscard]] double selectableRowHighlightOpacity(bool isSelected, bool isHovered);
// The same for an action row of the palette, whose selection is a little brighter.
[[nodiscard]] double actionRowHighlightOpacity(bool isSelected, bool isHovered);

} // namespace kestrovane
