#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <variant>
#include <vector>

namespace kestrovane {

class LauncherScenePresentationProjection;

// What the context card shows: the parcel being tracked or the schedule overview.
struct ContextSuggestionCardContent {
    struct Tracking {
        LauncherCommand command;
        bool operator==(const Tracking&) const = default;
    };
    struct Schedule {
        std::vector<LauncherCommand> commands;
        // The list is as long as the schedule loads at most: more events may follow.
        bool isListCut = false;
        bool operator==(const Schedule&) const = default;
    };

    std::variant<Tracking, Schedule> value;

    bool operator==(const ContextSuggestionCardContent&) const = default;
};

// The context card's input, between the search surface and the results.
namespace LauncherSceneContextSuggestionView {

// The open tracking command, else the inline answer, kept only with tracking
// content. Opening the card reads it again: its details open, or without one the
// search field takes focus.
[[nodiscard]] std::optional<LauncherCommand>
contextTrackingCommand(const LauncherScenePresentationProjection& projection);
// The schedule overview wins; then the tracking command; else an empty schedule.
[[nodiscard]] ContextSuggestionCardContent content(const LauncherScenePresentationProjection& projection);
// Only a tracking card whose command is selected, while the now-playing row is not.
[[nodiscard]] bool isSelected(const LauncherScenePresentationProjection& projection);

} // namespace LauncherSceneContextSuggestionView

} // namespace kestrovane
