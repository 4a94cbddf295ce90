#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct LauncherViewSource;

// What the plain launcher view shows at one moment, worked out from the launcher's
// state: whichever of the result list, an open menu, a detail document or a notice
// for what the view cannot draw yet is in front, so no state goes unseen.
struct LauncherViewContent {
    enum class Surface {
        results, // the commands, of the root list or of an open scope
        menu,    // the action palette's or the system menu's actions
        detail,  // a detail document's text
        notice,  // a destination this view cannot draw yet
    };

    // One list row: a command, or a menu action with its shortcut.
    struct Row {
        std::string id;
        std::string title;
        std::string subtitle;
        std::string shortcut; // the shortcut's key caps as text; empty without one

        bool operator==(const Row&) const = default;
    };

    static constexpr auto defaultSearchPlaceholder = "Search for apps and commands...";

    Surface surface = Surface::results;
    std::vector<Row> rows;
    int selectedIndex = -1; // none
    // The open scope's, destination's or palette's title; empty for none.
    std::string heading;
    // The detail's text as written, or the notice line.
    std::string body;
    std::string searchPlaceholder = defaultSearchPlaceholder;
    std::optional<CommandExecutionFeedback> feedback;

    [[nodiscard]] static LauncherViewContent read(const LauncherViewSource& source);

    bool operator==(const LauncherViewContent&) const = default;
};

} // namespace kestrovane
