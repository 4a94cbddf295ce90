#pragma once

#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionEventRelay.hpp"
#include "LauncherFeature/Interaction/LauncherPresentationSessionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kestrovane {

class Clock;
class LauncherActionPaletteCoordinator;
class LauncherClipboardScopeWorkflow;
class LauncherCommandCatalogSession;
class LauncherCommandFlowCoordinator;
class LauncherCommandInteractionRecorder;
class LauncherCommandScopeSession;
class LauncherCommandSelectionSession;
class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherInlineArgumentSession;
class LauncherScopeEventSink;
class LauncherScopeLifecycleCoordinator;
class LauncherSearchInteractionCoordinator;
class LauncherStatusSession;
class LauncherStoreScopeWorkflow;
class LauncherImportedScopeWorkflow;
class LauncherTransientMenuSession;

// Every object the launcher model is made of, built once by the composition root,
// which keeps them alive at least as long as the model.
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
    // Re-reads the saved parcels (at the root list looking up those gone stale); whether they changed.
    std::function<bool(bool isRootList)> reloadSavedParcels;
    LauncherActionPaletteCoordinator& actionPaletteCoordinator;
    LauncherExtensionInputClient extensionInput;
    LauncherMediaInteraction mediaInteraction;
    LauncherCommandInteractionRecorder& interactionRecorder;
    LauncherCameraInteraction cameraInteraction;
    LauncherCommandScopeSession& scopeSession;
    LauncherScopeLifecycleCoordinator& scopeLifecycle;
    std::shared_ptr<LauncherScopeEventSink> scopeEvents;
    LauncherStoreScopeWorkflow& storeScope;
    LauncherImportedScopeWorkflow& importedScope;
    LauncherClipboardScopeWorkflow& clipboardScope;
    // The date the calendar refresh of each presentation is judged by.
    const Clock& clock;
};

// The launcher as one object: the shell, the settings, the status item and the
// scene reach it only through here. It owns the objects that join the sessions
// (state projection, presentation and interaction coordinators, event relay) and
// turns each call into the right calls on the sessions, in a fixed order. Main
// thread only.
class LauncherModel {
public:
    using Dismiss = std::function<void()>;

    explicit LauncherModel(LauncherModelEnvironment environment);
    LauncherModel(const LauncherModel&) = delete;
    LauncherModel& operator=(const LauncherModel&) = delete;

    void start();
    void stop();

    // The panel calls these around each showing and hiding.
    void startMediaPlaybackPolling() { environment_.mediaInteraction.startPolling(); }
    void handlePresentationRequest(const LauncherPresentationRequest& request);
    // Home, then the Clipboard History scope.
    void presentClipboardHistory();
    // Only while the root list is in front.
    void openClipboardHistory();
    [[nodiscard]] bool isRootCommandListActive() const { return stateProjection_.isRootCommandListActive(); }
    void handlePanelHidden();
    void stopMediaPlayback() { environment_.mediaInteraction.stop(); }
    // The next standard presentation starts from home.
    void resetOnNextPresentation() { presentationSession_.requestResetOnNextPresentation(); }
    // `dismissAfterRun` is what a run calls to close the launcher.
    bool performActionShortcut(const std::vector<LauncherKeyboardShortcut>& candidates, bool isRepeat,
                               Dismiss dismissAfterRun);
    // `dismiss` hides the panel as it is.
    bool handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun);

    // The settings, the status item and the store reach these through client closures.
    void refreshIndex();
    void fileSearchPreferencesDidChange();
    void refreshVisibleCommands();
    void reloadCatalogCommands();
    void clearClipboardHistory();
    void clipboardHistoryDidChange();
    [[nodiscard]] std::vector<LauncherPresentationRequest::EntryPoint> entryPointCommands() const {
        return presentationSession_.entryPointCommands();
    }

    // The views reach these through the scene's action bundles.
    void loadMore(const LauncherCommand& command);
    void closeAllMenus();

    [[nodiscard]] LauncherStateProjection& stateProjection() { return stateProjection_; }
    [[nodiscard]] LauncherCommandInteractionCoordinator& commandInteraction() { return commandInteraction_; }
    [[nodiscard]] LauncherInteractionCoordinator& interaction() { return interaction_; }
    [[nodiscard]] LauncherInteractionEventRelay& eventRelay() { return eventRelay_; }
    [[nodiscard]] LauncherPresentationSessionCoordinator& presentationSession() { return presentationSession_; }

private:
    LauncherModelEnvironment environment_;
    LauncherStateProjection stateProjection_;
    LauncherPresentationLifecycleCoordinator presentationLifecycle_;
    LauncherPresentationSessionCoordinator presentationSession_;
    LauncherCommandInteractionCoordinator commandInteraction_;
    LauncherInteractionCoordinator interaction_;
    LauncherInteractionEventRelay eventRelay_;
};

} // namespace kestrovane
