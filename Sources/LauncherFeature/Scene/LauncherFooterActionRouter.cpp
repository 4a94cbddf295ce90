/*
 * Turns the scene's state into the title of the footer's primary action and runs that action. The
 * scene is first reduced to a snapshot of flags and a title, and the scene's callbacks are
 * gathered into one set; the dispatch then needs just these two. An auth document comes before a
 * form, and a form before the selected command, both in the title and in the dispatch, so a change
 * to that order belongs in both places.
 */
#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"

#include "LauncherFeature/Interaction/LauncherCommandFormActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

namespace kestrovane::LauncherFooterActionRouter {

namespace {

std::string copyTitle(CommandCategory category, const char* outsideClipboard) {
    return category == CommandCategory::clipboard ? "Copy" : outsideClipboard;
}

bool isCalendarEvent(const LauncherCommand& command) {
    const auto category = command.identity().category;
    const auto& calendar = command.calendar();
    // A suggestion counts as an event only when it carries calendar data with a start date.
    return category == CommandCategory::calendarEvents ||
           (category == CommandCategory::suggestions && calendar && calendar->startDate);
}

// The first matching test wins, so the order matters: category and action can both match, and the
// more specific title has to come first.
std::string commandTitle(const LauncherCommand& command, bool hasOpenedTrackingCommand) {
    const auto category = command.identity().category;
    const auto& action = command.execution().action;
    // Stands before the copy actions, since a translation that copies its text would otherwise
    // read "Copy Answer".
    if (category == CommandCategory::translation) {
        return "Copy Translation";
    }
    if (action.is<CommandAction::CopyImage>()) {
        return copyTitle(category, "Copy Image");
    }
    if (action.is<CommandAction::CopyToClipboard>()) {
        return copyTitle(category, "Copy Answer");
    }
    // Outside the clipboard a CopyFile action falls through to the tests below.
    if (action.is<CommandAction::CopyFile>() && category == CommandCategory::clipboard) {
        return "Copy";
    }
    if (isCalendarEvent(command)) {
        const auto& calendar = command.calendar();
        // Tested again because a command of the calendar category counts as an event even without
        // calendar data.
        return calendar && calendar->meetingURL ? "Join Meeting" : "Open in Calendar";
    }
    if (action.is<CommandAction::OpenSchedule>()) {
        return "Open My Schedule";
    }
    if (action.is<CommandAction::OpenClipboardHistory>()) {
        return "Open Clipboard";
    }
    if (category == CommandCategory::fileSearch) {
        return "Open File";
    }
    if (command.content().trackingContent()) {
        return hasOpenedTrackingCommand ? "Open Correo" : "Open Details";
    }
    // The action's own "defaultActionTitle" value is used if it has one.
    return runtimeContextValue(action, "defaultActionTitle").value_or("Open Command");
}

} // namespace

std::string primaryActionTitle(const std::optional<CommandAuthDocument>& authDocument,
                               const std::optional<CommandFormDocument>& formDocument, bool isMediaSelected,
                               const std::optional<MediaPlaybackSnapshot>& playback,
                               const std::optional<LauncherCommand>& selectedCommand, bool hasOpenedTrackingCommand) {
    if (authDocument) {
        return authDocument->primaryActionTitle;
    }
    if (formDocument) {
        return formDocument->submitTitle;
    }
    // Needs both the selection and a playback; without either, the title comes from the selected
    // command.
    if (isMediaSelected && playback) {
        return "Open " + std::string(name(playback->source));
    }
    if (!selectedCommand) {
        return "Open Command";
    }
    return commandTitle(*selectedCommand, hasOpenedTrackingCommand);
}

// Runs at most one of the submit actions, and neither touches the selection. The tracking
// callbacks act inside the conditions and report whether they handled the press, so their order is
// the order of attempts.
void performPrimaryAction(const LauncherFooterActionSnapshot& snapshot, const Actions& actions) {
    if (snapshot.hasAuthDocument) {
        actions.submitAuth();
    } else if (snapshot.hasFormDocument) {
        // With a tracking command opened, its page is tried first; if that returns false, the
        // details are tried next and then plain execution. Without one, the page callback is not
        // called at all.
        actions.submitForm();
    } else if (snapshot.hasOpenedTrackingCommand && actions.openTrackingPage()) {
        return;
    } else if (!actions.openTrackingDetails()) {
        // Reached only when the details callback returned false, so a handled press does not also
        // execute the command.
        actions.executeSelected();
    }
}

LauncherFooterActionSnapshot makeSnapshot(const LauncherSceneSnapshot& snapshot) {
    const auto& presentation = snapshot.presentation;
    const bool hasOpenedTrackingCommand = presentation.openedTrackingCommand.has_value();
    const auto& detail = presentation.detailDocument;
    // A detail document's first action gives the title before the other sources are asked; a
    // detail without actions leaves the choice to primaryActionTitle. For the shortcut a form is
    // asked first: one palette entry hides it, two show it. Without a form, it shows unless an
    // auth document is open.
    return {
        .isVisible = snapshot.menus.isActionPaletteVisible,
        .primaryActionTitle = detail && !detail->actions.empty()
                                  ? detail->actions.front().title
                                  : primaryActionTitle(presentation.authDocument, presentation.formDocument,
                                                       snapshot.media.isSelected, snapshot.media.playback,
                                                       snapshot.search.selectedCommand, hasOpenedTrackingCommand),
        // A form names the palette only when it holds more than the footer's own action.
        .showsActionsShortcut = presentation.formDocument
                                    ? LauncherCommandFormActions::paletteActions(*presentation.formDocument).size() > 1
                                    : !presentation.authDocument,
        .hasAuthDocument = presentation.authDocument.has_value(),
        .hasFormDocument = presentation.formDocument.has_value(),
        .hasOpenedTrackingCommand = hasOpenedTrackingCommand,
        .hasPrimaryAction = presentation.authDocument || presentation.formDocument ||
                            (detail && !detail->actions.empty()) ||
                            (snapshot.media.isSelected && snapshot.media.playback) || snapshot.search.selectedCommand ||
                            hasOpenedTrackingCommand,
    };
}

// Only openActions is composed here; the other callbacks are passed on as they are.
Actions makeActions(const LauncherSceneActions& actions) {
    return {
        .submitAuth = actions.presentation.submitAuth,
        .submitForm = actions.presentation.submitForm,
        .openTrackingPage = actions.presentation.openSelectedTrackingPage,
        .openTrackingDetails = actions.presentation.openSelectedTrackingDetails,
        .executeSelected = actions.search.executeSelected,
        .openActions =
            [closeSystem = actions.menus.closeSystem, openActions = actions.menus.openActions] {
                // Both callbacks are captured by value, so this still works after the actions
                // passed in are gone. The system menu's close callback runs before the one that
                // opens the actions.
                closeSystem();
                openActions();
            },
    };
}

} // namespace kestrovane::LauncherFooterActionRouter
