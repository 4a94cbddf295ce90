#pragma once

#include "KestrovaneCommandKit/SelectionSource.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// The highlighted row of the result list.
namespace LauncherSelections {
struct Command {
    std::string id;
    bool operator==(const Command&) const = default;
};
struct None {
    bool operator==(const None&) const = default;
};
struct MediaPlayback {
    bool operator==(const MediaPlayback&) const = default;
};
} // namespace LauncherSelections

using LauncherSelection =
    std::variant<LauncherSelections::Command, LauncherSelections::None, LauncherSelections::MediaPlayback>;

struct LauncherSelectionState {
    LauncherSelection selection = LauncherSelections::None{};
    SelectionSource source = SelectionSource::programmatic;
    // Captured when history navigation starts, most recent first.
    std::vector<std::string> queryHistoryEntries;
    // Position of the recalled query; absent while not navigating.
    std::optional<std::size_t> queryHistoryIndex;
    bool prefersMediaPlaybackOnPresentation = false;

    bool operator==(const LauncherSelectionState&) const = default;
};

// Everything one selection move needs to know about the list around it.
struct LauncherSelectionMoveContext {
    std::vector<std::string> visibleCommandIDs;
    bool canSelectMediaPlayback = false;
    bool keepsMediaInSelectionCycle = false;
    bool isRootCommandListActive = false;
    bool queryIsEmpty = false;
    std::vector<std::string> queryHistoryEntries;
};

namespace LauncherSelectionMoveResults {
struct QueryHistory {
    std::string text;
    bool operator==(const QueryHistory&) const = default;
};
struct Selection {
    bool operator==(const Selection&) const = default;
};
struct Handled {
    bool operator==(const Handled&) const = default;
};
} // namespace LauncherSelectionMoveResults

using LauncherSelectionMoveResult =
    std::variant<LauncherSelectionMoveResults::QueryHistory, LauncherSelectionMoveResults::Selection,
                 LauncherSelectionMoveResults::Handled>;

} // namespace kestrovane
