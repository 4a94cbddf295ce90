#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Navigation/LauncherMediaSelectionContext.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherClipboardScopeWorkflow;
class LauncherCommandScopeSession;
class LauncherDestinationSession;
class LauncherPresentationLifecycleCoordinator;
class LauncherScopeLifecycleCoordinator;
class LauncherStatusSession;
class LauncherStoreScopeWorkflow;
class LauncherTransientMenuSession;

// Turns a presentation request into changes of the launcher's sessions just
// before the panel is shown: whether the transient state is thrown away, how the
// list is refreshed or re-selected, whether the now-playing row leads, and which
// entry-point command runs. Main thread only.
class LauncherPresentationSessionCoordinator {
public:
    static constexpr std::string_view entryPointUnavailableMessage =
        "The configured hot corner command is unavailable.";

    // What the coordinator asks of the catalogue, search, selection, inline
    // arguments, command flow, tracking and media beside it.
    struct Collaborators {
        std::function<std::vector<LauncherCommand>()> catalogCommands;
        // The launcher's search text.
        std::function<std::string()> query;
        // Reloads the saved parcels, refreshing their lookups when asked; answers whether the list changed.
        std::function<bool(bool refresh)> reloadSavedTrackings;
        // Reloads today's calendar into the catalogue unless it is fresh enough.
        std::function<void(WallTime now)> refreshCalendarIfNeeded;
        std::function<bool()> hasVisibleCommands;
        // Sets the catalogue's scope context and recomputes the visible list at
        // once for the catalogue's query, selecting programmatically.
        std::function<void(LauncherCatalogScopeContext scope, bool preferFirst)> refreshVisibleCommands;
        // Re-selects within the current results, programmatically.
        std::function<void(bool preferFirst)> syncSelection;
        std::function<void(const std::string& commandID)> selectCommand;
        std::function<void(const LauncherCommand& command, LauncherCommandFlowContext context)> runCommand;
        std::function<void()> preferMediaPlaybackOnPresentation;
        std::function<void(bool available)> applyMediaPlaybackPreference;
        std::function<bool(const LauncherMediaSelectionContext& context)> isMediaSuggestionAvailable;
        std::function<void()> clearInlineArguments;
        std::function<void()> resetQueryHistoryNavigation;
    };

    struct Dependencies {
        Collaborators collaborators;
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        LauncherTransientMenuSession& transientMenus;
        LauncherCommandScopeSession& scope;
        LauncherScopeLifecycleCoordinator& scopeLifecycle;
        LauncherStoreScopeWorkflow& storeScope;
        LauncherClipboardScopeWorkflow& clipboardScope;
        LauncherPresentationLifecycleCoordinator& lifecycle;
        const Clock& clock;
    };

    // Throws std::invalid_argument when a closure is missing.
    explicit LauncherPresentationSessionCoordinator(Dependencies dependencies);

    [[nodiscard]] bool shouldResetOnNextPresentation() const { return shouldResetOnNextPresentation_; }
    // The next standard presentation starts from home; nothing else changes.
    void requestResetOnNextPresentation() { shouldResetOnNextPresentation_ = true; }

    void handle(const LauncherPresentationRequest& request);
    void presentStandard();
    void presentEntryPoint(const std::string& id);
    // The home steps, then the clipboard-history scope.
    void presentClipboardHistory(const LauncherCommand& contextCommand);
    [[nodiscard]] std::vector<LauncherPresentationRequest::EntryPoint> entryPointCommands() const;
    void resetTransientState();
    void preparePresentation(bool resetSelection);

    // Opens the store, the schedule, the clipboard history or the camera, and keeps the launcher open.
    [[nodiscard]] static bool isEntryPointCommand(const LauncherCommand& command);

private:
    [[nodiscard]] bool prefersNowPlaying() const;

    Collaborators collaborators_;
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherTransientMenuSession& transientMenus_;
    LauncherCommandScopeSession& scope_;
    LauncherScopeLifecycleCoordinator& scopeLifecycle_;
    LauncherStoreScopeWorkflow& storeScope_;
    LauncherClipboardScopeWorkflow& clipboardScope_;
    LauncherPresentationLifecycleCoordinator& lifecycle_;
    const Clock& clock_;
    bool shouldResetOnNextPresentation_ = false;
};

} // namespace kestrovane
