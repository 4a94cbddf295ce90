#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"
#include "KestrovaneCommandKit/CommandSection.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What the result list shows when it has no rows.
struct LauncherCommandListEmptyStateContent {
    std::string systemImage{};
    std::string title{};
    std::string subtitle{};

    // Which list is empty: the clipboard history's and the schedule's scopes have
    // texts of their own, for an empty scope and for a search that found nothing.
    enum class List { commands, clipboardHistory, schedule };

    // The commands' texts name what the query was looked for in: applications and
    // commands, and files when `haveFilesBeenSearched`.
    [[nodiscard]] static LauncherCommandListEmptyStateContent emptyStateContent(List list, std::string_view query,
                                                                                bool haveFilesBeenSearched = false);

    bool operator==(const LauncherCommandListEmptyStateContent&) const = default;
};

// Everything the result list draws and scrolls by, rebuilt on every scene update.
struct LauncherCommandListSnapshot {
    std::vector<CommandSection> sections{};
    std::optional<std::string> selectedCommandID{};
    std::optional<std::string> inlineResultID{};
    std::optional<std::string> expandedTrackingCommandID{};
    std::optional<std::string> expandedTrackingNumber{};
    std::optional<std::string> activeTrackingTimelineCommandID{};
    std::optional<std::string> selectedTrackingTimelineEventScrollID{};
    int selectedTrackingTimelineEventIndex = 0;
    std::optional<std::string> visibleCommandsFirstID{};
    std::optional<std::string> mediaSuggestionPlaybackID{};
    std::optional<std::string> commandScopeTitle{};
    CommandIconPresentationContext iconPresentationContext = CommandIconPresentationContext::rootCatalog;
    std::int64_t presentationRevision = 0;
    bool isMediaPlaybackSelected = false;
    bool isCommandScopeLoading = false;
    // Results of the query are still to come (the index, the ranking or the file
    // search): an empty list is not yet "nothing found".
    bool areResultsComing = false;
    bool isCommandScopeActive = false;
    bool shouldScrollToSelection = false;
    bool isFirstVisibleResultSelected = false;
    bool shouldScrollToTopOnPresentation = false;
    bool hidesTrackingHeaders = false; // the inline answer is a tracking command
    LauncherCommandListEmptyStateContent emptyStateContent{};
};

} // namespace kestrovane
