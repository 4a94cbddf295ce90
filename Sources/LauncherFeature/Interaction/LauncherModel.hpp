#pragma once

#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionEventRelay.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"
#include "LauncherFeature/Search/LauncherExtensionClients.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherActionPaletteCoordinator;
class LauncherCommandCatalogSession;
class LauncherCommandFlowCoordinator;
class LauncherCommandInteractionRecorder;
class LauncherCommandScopeSession;
class LauncherCommandSelectionSession;
class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherInlineArgumentSession;
class LauncherScopeEventSink;
class LauncherSearchInteractionCoordinator;
class LauncherStatusSession;
class LauncherTransientMenuSession;

// What the launcher model asks of the presentation session and the scope
// lifecycle, which prepare the panel for each showing and own the scopes.
struct LauncherPresentationHooks {
    // Closes the scope and the menus, clears inline values and history navigation.
    std::function<void()> resetTransientState;
    // Gets the list and the selection ready for showing; `resetting` starts from the top.
    std::function<void(bool resetting)> preparePresentation;
    // Keeps the last screen unless a reset is due.
    std::function<void()> presentStandard;
    // Runs the entry-point command with this id, or reports it unavailable.
    std::function<void(const std::string& id)> presentEntryPoint;
    std::function<void(bool)> setShouldResetOnNextPresentation;
    std::function<void()> openClipboardHistory;
    // The scope lifecycle: clipboard observation on start, tear-down on stop.
    std::function<void()> observeClipboardChanges;
    std::function<void()> tearDownScopes;
    // Loads the store's next page when `command` is the last visible row.
    std::function<void(const LauncherCommand& command, const std::optional<std::string>& lastVisibleID,
                       int visibleCount, const std::string& query)>
        loadMore;
    std::function<void(const std::string& query)> enforceClipboardRetention;
};

// Every object the launcher model is made of, built once by the composition root.
struct LauncherModelEnvironment {
    LauncherCommandSelectionSession& commandSelectionSession;
    LauncherTransientMenuSession& transientMenuSession;
    LauncherInlineArgumentSession& inlineArgumentSession;
    LauncherSearchInteractionCoordinator& searchInteractionCoordinator;
    LauncherDestinationSession& destinationSession;
    LauncherStatusSession& statusSession;
    LauncherExecutionFeedbackSession& executionFeedbackSession;
    LauncherCommandFlowCoordinator& commandFlow;
    LauncherCommandCatalogSession& commandCatalog;
    LauncherActionPaletteCoordinator& actionPaletteCoordinator;
    LauncherExtensionInputClient extensionInput;
    LauncherMediaInteraction mediaInteraction;
    LauncherCommandInteractionRecorder& interactionRecorder;
    LauncherCameraInteraction cameraInteraction;
    LauncherCommandScopeSession& scopeSession;
    std::shared_ptr<LauncherScopeEventSink> scopeEvents;
    LauncherPresentationHooks presentation;
};

// The launcher as one object: the shell, the settings, the status item and the
// scene reach it only through here. It owns the objects that join the sessions
// (state projection, interaction coordinators, event relay) and turns each call
// into the right calls on the sessions, in a fixed order. Main thread only.
class LauncherModel {
public:
    using Dismiss = std::function<void()>;

    explicit LauncherModel(LauncherModelEnvironment environment);
    LauncherModel(const LauncherModel&) = delete;
    LauncherModel& operator=(const LauncherModel&) = delete;

    void start();
    void stop();

    void startMediaPlaybackPolling() { environment_.mediaInteraction.startPolling(); }
    // Prepares the launcher for the panel that is about to be shown.
    void handlePresentationRequest(const LauncherPresentationRequest& request);
    void presentStandard() { environment_.presentation.presentStandard(); }
    void presentLastScreen();
    void presentHome();
    void presentEntryPoint(const std::string& id);
    void presentClipboardHistory();
    void openClipboardHistory();
    [[nodiscard]] bool isRootCommandListActive() const { return stateProjection_.isRootCommandListActive(); }
    void handlePanelHidden();
    void stopMediaPlayback() { environment_.mediaInteraction.stop(); }
    void resetOnNextPresentation() { environment_.presentation.setShouldResetOnNextPresentation(true); }
    bool performActionShortcut(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat,
                               Dismiss dismissAfterRun);
    bool handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun);

    void refreshIndex();
    void fileSearchPreferencesDidChange();
    void refreshVisibleCommands();
    void reloadCatalogCommands();
    void clearClipboardHistory();
    void clipboardHistoryDidChange();
    void loadMore(const LauncherCommand& command);
    void closeAllMenus();

    [[nodiscard]] LauncherStateProjection& stateProjection() { return stateProjection_; }
    [[nodiscard]] LauncherCommandInteractionCoordinator& commandInteraction() { return commandInteraction_; }
    [[nodiscard]] LauncherInteractionCoordinator& interaction() { return interaction_; }
    [[nodiscard]] LauncherInteractionEventRelay& eventRelay() { return eventRelay_; }

private:
    LauncherModelEnvironment environment_;
    LauncherStateProjection stateProjection_;
    LauncherCommandInteractionCoordinator commandInteraction_;
    LauncherInteractionCoordinator interaction_;
    LauncherInteractionEventRelay eventRelay_;
};

} // namespace kestrovane
