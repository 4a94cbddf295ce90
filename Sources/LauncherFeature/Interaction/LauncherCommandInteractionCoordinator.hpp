#pragma once

#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct CommandFormDocument;
class LauncherActionPaletteCoordinator;
class LauncherCommandFlowCoordinator;
class LauncherCommandInteractionRecorder;
class LauncherCommandSelectionSession;
class LauncherInlineArgumentSession;
class LauncherSearchInteractionCoordinator;
class LauncherStateProjection;
class LauncherTransientMenuSession;

// Where a user's choice becomes a run: the selected command on Return, a command
// picked by index, an action of the palette, the system menu, a detail document
// or the camera, and an action reached by its shortcut. It decides which command
// an action runs for and which actions the palette shows, and moves the
// selection with query-history recall. Every run takes `dismissAfterRun`, the
// closure that hides the launcher after a run. Main thread only.
class LauncherCommandInteractionCoordinator {
public:
    using Dismiss = std::function<void()>;

    struct Dependencies {
        LauncherStateProjection& state;
        LauncherCommandSelectionSession& selection;
        LauncherTransientMenuSession& menus;
        LauncherInlineArgumentSession& inlineArguments;
        LauncherSearchInteractionCoordinator& search;
        LauncherCommandFlowCoordinator& commandFlow;
        LauncherActionPaletteCoordinator& actionPalette;
        LauncherMediaInteraction media;
        LauncherCommandInteractionRecorder& recorder;
        LauncherCameraInteraction camera;
    };

    explicit LauncherCommandInteractionCoordinator(Dependencies dependencies);
    // Drops a Return still waiting for results, which would run through this object.
    ~LauncherCommandInteractionCoordinator();
    LauncherCommandInteractionCoordinator(const LauncherCommandInteractionCoordinator&) = delete;
    LauncherCommandInteractionCoordinator& operator=(const LauncherCommandInteractionCoordinator&) = delete;

    void execute(const LauncherCommand& command, Dismiss dismissAfterRun);
    void executeVisibleCommand(int index, Dismiss dismissAfterRun);
    void executeSelection(Dismiss dismissAfterRun);
    // Takes a copy: the media interaction may close the palette the action came from.
    void executeAction(LauncherAction action, Dismiss dismissAfterRun);
    void executeMenuAction(const LauncherAction& action, Dismiss dismissAfterRun,
                           const std::optional<LauncherCommand>& contextCommand);
    void executeCameraAction(const LauncherAction& action, Dismiss dismissAfterRun);
    void confirmSystemMenuAction(Dismiss dismissAfterRun);
    void executeSystemMenuAction(const std::string& actionID, Dismiss dismissAfterRun);
    void openActions();
    bool openSelectedTrackingPage(Dismiss dismissAfterRun);
    bool openSelectedTrackingDetails();
    bool openTrackingDetails(const LauncherCommand& command, SelectionSource source);
    // Answers whether the key press was taken.
    bool performActionShortcut(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat,
                               Dismiss dismissAfterRun);
    // Brings the list and selection up to the typed query before a choice is made
    // from them, when its refresh is still pending.
    void completePendingSearch();
    void moveCommandSelection(int step);
    void copyDetail();
    void closeForm();
    void closeAuth();
    bool removeSelectedClipboardHistoryItem();
    [[nodiscard]] std::optional<LauncherCommand> contextCommand() const;

private:
    [[nodiscard]] std::optional<std::string> openedTrackingNumber() const;
    // The form's first action submits it; any other runs with the form's values.
    void runFormAction(const CommandFormDocument& form, LauncherAction action, Dismiss dismissAfterRun);
    [[nodiscard]] std::optional<LauncherAction>
    contextActionForShortcut(const LauncherKeyboardShortcut& shortcut) const;

    LauncherStateProjection& state_;
    LauncherCommandSelectionSession& selection_;
    LauncherTransientMenuSession& menus_;
    LauncherInlineArgumentSession& inlineArguments_;
    LauncherSearchInteractionCoordinator& search_;
    LauncherCommandFlowCoordinator& commandFlow_;
    LauncherActionPaletteCoordinator& actionPalette_;
    LauncherMediaInteraction media_;
    LauncherCommandInteractionRecorder& recorder_;
    LauncherCameraInteraction camera_;
};

} // namespace kestrovane
