/*
 * Decides what the footer's capsule shows while closed and what a press on it does, and narrows
 * the launcher scene's state and callbacks to what the menu needs. makeSnapshot and makeActions do
 * the narrowing; the label and press functions work from those values alone and keep no state.
 * Execution feedback is tested first for both label and press, so a capsule showing feedback also
 * ignores clicks.
 */
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

namespace kestrovane::MorphingSystemMenu {

ButtonLabel buttonLabel(const Snapshot& snapshot) {
    if (snapshot.executionFeedback) {
        return FeedbackLabel{*snapshot.executionFeedback};
    }
    if (snapshot.contextCommand) {
        return ContextCommandLabel{*snapshot.contextCommand,
                                   contextDetails(snapshot.contextCommand->presentation().accessory)};
    }
    return MenuButtonLabel{};
}

std::vector<std::string> contextDetails(const LauncherCommandAccessory& accessory) {
    std::vector<std::string> details;
    // Returns before the text is read, so a non-plain accessory yields no details even when it has
    // text. A plain one with text "A" and items "", none and "B" yields {"A", "B"}.
    if (accessory.rendering != LauncherCommandAccessory::Rendering::plain) {
        return details;
    }
    if (!accessory.text.empty()) {
        details.push_back(accessory.text);
    }
    for (const auto& item : accessory.items) {
        if (item.text && !item.text->empty()) {
            details.push_back(*item.text);
        }
    }
    return details;
}

std::optional<IconColor> glassTint(const std::optional<CommandExecutionFeedback>& feedback) {
    if (!feedback) {
        return std::nullopt;
    }
    switch (feedback->phase) {
    case CommandExecutionFeedback::Phase::running:
        return std::nullopt;
    case CommandExecutionFeedback::Phase::success:
        return IconColor{SystemColor::green, 0.11};
    case CommandExecutionFeedback::Phase::failure:
        return IconColor{SystemColor::red, 0.10};
    }
    // Reached only by a phase value outside the enumerators. The switch has no default, so
    // compilers that check enum switches can point out a newly added phase.
    return std::nullopt;
}

void performButtonAction(const Snapshot& snapshot, const Actions& actions) {
    if (snapshot.executionFeedback) {
        return;
    }
    const auto& command = snapshot.contextCommand;
    // The order of the && matters: openTrackingDetails runs only for a command with tracking
    // content, and when it returns false the press falls through to the menu.
    if (command && command->content().trackingContent() && actions.openTrackingDetails(*command)) {
        return;
    }
    actions.openMenu();
}

void openRow(const Actions& actions, const LauncherAction& action) {
    actions.selectAction(action);
    actions.executeAction(action);
}

Snapshot makeSnapshot(const LauncherSceneSnapshot& snapshot) {
    return {
        .isVisible = snapshot.menus.isSystemMenuVisible,
        .contextCommand = snapshot.footer.contextCommand,
        .statusMessage = snapshot.footer.statusMessage,
        .actions = snapshot.menus.systemActions,
        .selectedActionID = snapshot.menus.selectedSystemActionID,
        .executionFeedback = snapshot.footer.executionFeedback,
    };
}

Actions makeActions(const LauncherSceneActions& actions) {
    // The lambda holds its own copy of the scene callback and fixes the selection source to mouse,
    // which the menu's one-argument signature has no room for.
    return {
        .openTrackingDetails = [open = actions.presentation.openTrackingDetails](
                                   const LauncherCommand& command) { return open(command, SelectionSource::mouse); },
        .openMenu = actions.menus.openSystem,
        .closeMenu = actions.menus.closeSystem,
        .selectAction = actions.menus.selectSystemAction,
        .executeAction = actions.menus.executeSystemAction,
    };
}

} // namespace kestrovane::MorphingSystemMenu
