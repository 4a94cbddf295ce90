#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"
#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The action palette's input.
struct LauncherActionPaletteSnapshot {
    bool isVisible = false;
    std::optional<std::string> contextTitle{};
    std::string query{};
    std::vector<LauncherAction> actions{};
    std::vector<LauncherAction> visibleActions{}; // `actions` filtered by `query`
    std::optional<std::string> selectedActionID{};
};

// Everything the launcher's views draw, copied from the model once per update and
// never changed afterwards.
struct LauncherSceneSnapshot {
    struct Search {
        std::string query{};
        CommandList visibleCommands{};                 // ranking order
        std::vector<CommandSection> visibleSections{}; // display order
        // An open tracking timeline's command wins over the list selection.
        std::optional<LauncherCommand> selectedCommand{};
        // Absent when nothing or the now-playing row is selected.
        std::optional<std::string> selectedCommandID{};
        std::vector<LauncherInlineArgument> selectedInlineArguments{};
        // One entry per selected inline argument.
        std::map<std::string, std::string> inlineArgumentValues{};
        // The required argument a run was refused for, left blank.
        std::optional<std::string> missingInlineArgumentID{};
        SelectionSource selectionSource = SelectionSource::programmatic;
        // The index, the ranking or the file search still owes the query results.
        bool areResultsComing = false;
        // The file search ran for the query and answered.
        bool haveFilesBeenSearched = false;
    };

    struct Presentation {
        std::optional<CommandAuthDocument> authDocument{};
        std::optional<CommandFormDocument> formDocument{};
        std::map<std::string, std::string> formValues{};
        std::optional<CommandDetailDocument> detailDocument{};
        // The tracking destination nearest the top of the path, wherever it is.
        std::optional<LauncherCommand> openedTrackingCommand{};
        std::optional<std::string> expandedTrackingCommandID{};
        std::optional<std::string> expandedTrackingNumber{};
        std::int64_t revision = 0;
        bool canNavigateBack = false;
    };

    struct Scope {
        bool isActive = false; // the scope's list exists, even empty
        bool isLoading = false;
        bool isOpening = false;
        std::optional<std::string> title{};
        std::optional<std::string> searchPlaceholder{};
        bool isScheduleActive = false;
        bool isClipboardActive = false;
        std::vector<LauncherCommand> scheduleCommands{}; // empty unless the schedule is open
        CommandIconPresentationContext commandIconPresentationContext = CommandIconPresentationContext::rootCatalog;
    };

    struct Menus {
        bool isActionPaletteVisible = false;
        bool isSystemMenuVisible = false;
        LauncherActionPaletteSnapshot actionPalette{};
        std::vector<LauncherAction> systemActions{};
        std::optional<std::string> selectedSystemActionID{};
    };

    struct Footer {
        std::optional<LauncherCommand> contextCommand{};
        std::string statusMessage{};
        std::optional<CommandExecutionFeedback> executionFeedback{};
    };

    struct Media {
        std::optional<MediaPlaybackSnapshot> playback{};
        std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection{};
        bool isSelected = false;
    };

    struct Camera {
        std::optional<LauncherCommand> command{};
        std::vector<LauncherAction> availableActions{};
    };

    struct Selection {
        bool shouldScroll = true; // false when the mouse made the selection
        bool isFirstVisibleResultSelected = false;
    };

    Search search{};
    Presentation presentation{};
    Scope scope{};
    Menus menus{};
    Footer footer{};
    Media media{};
    Camera camera{};
    Selection selection{};
};

} // namespace kestrovane
