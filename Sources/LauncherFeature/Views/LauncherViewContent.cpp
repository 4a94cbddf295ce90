/*
 * Turns the launcher's present state into one plain value that a view can show and compare with
 * the one before. A read takes the feedback and the search placeholder first, then settles what is
 * in front: an open menu, else the destination, else the command list. The helpers fill in the
 * content handed to them, and the surface they leave there decides whether the commands are listed
 * at the end. Nothing is kept from one read to the next.
 */
#include "LauncherFeature/Views/LauncherViewContent.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Interaction/Overloaded.hpp"
#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kestrovane {

namespace {

using Surface = LauncherViewContent::Surface;
using Row = LauncherViewContent::Row;

// An absent id equals no row's id, not even an empty one, so no selection gives -1, as does an id
// that is not listed. If two rows share an id, the first one counts.
int indexOf(const std::vector<Row>& rows, const std::optional<std::string>& id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

std::vector<Row> actionRows(const std::vector<LauncherAction>& actions) {
    std::vector<Row> rows;
    rows.reserve(actions.size());
    for (const auto& action : actions) {
        rows.push_back({action.id, action.title, action.subtitle,
                        action.shortcut ? action.shortcut->displayText() : std::string()});
    }
    return rows;
}

std::vector<Row> commandRows(const std::vector<LauncherCommand>& commands) {
    std::vector<Row> rows;
    rows.reserve(commands.size());
    for (const auto& command : commands) {
        rows.push_back({command.id(), command.presentation().title, command.presentation().subtitle, {}});
    }
    return rows;
}

std::string notice(const std::string& what) {
    return fmt::format("This view cannot show {} yet. Press Escape to go back.", what);
}

// Every overlay but the palette is read as the system menu here, so the caller must rule out
// `none` first.
void readMenu(const LauncherViewMenus& menus, LauncherViewContent& content) {
    content.surface = Surface::menu;
    if (menus.overlay == LauncherOverlay::actions) {
        content.rows = actionRows(menus.paletteActions);
        content.selectedIndex = indexOf(content.rows, menus.selectedPaletteActionID);
        content.heading = menus.paletteContextTitle.value_or("");
    } else {
        content.rows = actionRows(menus.systemMenuActions);
        content.selectedIndex = indexOf(content.rows, menus.selectedSystemMenuActionID);
    }
}

// A command scope sets only the heading and leaves the surface at `results`, which is what lets
// the caller go on to list the scope's commands.
void readDestination(const LauncherDestination& destination, LauncherViewContent& content) {
    const auto showNotice = [&](const std::string& title, const std::string& what) {
        content.surface = Surface::notice;
        content.heading = title;
        content.body = notice(what);
    };
    // Each kind of destination needs a handler here: one left out stops the build instead of
    // showing an empty view.
    std::visit(Overloaded{
                   [&](const DetailDestination& detail) {
                       content.surface = Surface::detail;
                       content.heading = detail.document.title;
                       content.body = detail.document.text;
                   },
                   [&](const FormDestination& form) { showNotice(form.document.title, "forms"); },
                   [&](const AuthDestination& auth) { showNotice(auth.document.providerName, "account connections"); },
                   [&](const TrackingDestination& tracking) {
                       showNotice(tracking.command.presentation().title, "parcel tracking");
                   },
                   [&](const CameraDestination& camera) {
                       showNotice(camera.command.presentation().title, "the camera preview");
                   },
                   [&](const CommandScopeDestination& scope) { content.heading = scope.title.value_or(""); },
               },
               destination.value);
}

} // namespace

// An open menu covers whatever lies beneath it, a destination included.
LauncherViewContent LauncherViewContent::read(const LauncherViewSource& source) {
    LauncherViewContent content;
    content.feedback = source.executionFeedback();
    const auto destination = source.destination();
    // Settled before the menu check, so a scope keeps its own placeholder while a menu is open
    // over it.
    if (destination && destination->is<CommandScopeDestination>()) {
        content.searchPlaceholder = source.scopeSearchPlaceholder().value_or(defaultSearchPlaceholder);
    }
    // Returning here keeps the destination from replacing the menu's surface and heading.
    if (const auto menus = source.menus(); menus.overlay != LauncherOverlay::none) {
        readMenu(menus, content);
        return content;
    }
    if (destination) {
        readDestination(*destination, content);
    }
    // Still `results` only without a destination or in a command scope; the other destinations
    // have moved it on and show no rows.
    if (content.surface == Surface::results) {
        content.rows = commandRows(source.displayedCommands());
        content.selectedIndex = indexOf(content.rows, source.selectedCommandID());
    }
    return content;
}

} // namespace kestrovane
