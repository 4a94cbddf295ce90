#pragma once

#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"

#include <memory>

namespace kestrovane {

class LauncherActionPaletteCoordinator;
class LauncherCommandFlowCoordinator;
class LauncherCommandSelectionSession;
class LauncherDestinationSession;
class LauncherScopeEventSink;
class LauncherSearchInteractionCoordinator;
class LauncherStateProjection;
class LauncherStatusSession;
class LauncherTransientMenuSession;

// Connects, once, the event closures of the launcher's sessions to the handlers
// that keep the others in step (status line, selection, palette, search refresh,
// destination clean-up), and disconnects them again. Main thread only.
class LauncherInteractionEventRelay {
public:
    struct Dependencies {
        LauncherStateProjection& state;
        LauncherCommandSelectionSession& selection;
        LauncherTransientMenuSession& menus;
        LauncherSearchInteractionCoordinator& search;
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        LauncherActionPaletteCoordinator& actionPalette;
        LauncherCommandFlowCoordinator& commandFlow;
        LauncherMediaInteraction media;
        std::shared_ptr<LauncherScopeEventSink> scopeEvents;
        LauncherCameraInteraction camera;
    };

    explicit LauncherInteractionEventRelay(Dependencies dependencies);
    ~LauncherInteractionEventRelay();
    LauncherInteractionEventRelay(const LauncherInteractionEventRelay&) = delete;
    LauncherInteractionEventRelay& operator=(const LauncherInteractionEventRelay&) = delete;

    // Each does nothing when already in that state.
    void connect();
    void disconnect();
    [[nodiscard]] bool isConnected() const { return isConnected_; }

private:
    LauncherStateProjection& state_;
    LauncherCommandSelectionSession& selection_;
    LauncherTransientMenuSession& menus_;
    LauncherSearchInteractionCoordinator& search_;
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherActionPaletteCoordinator& actionPalette_;
    LauncherCommandFlowCoordinator& commandFlow_;
    LauncherMediaInteraction media_;
    std::shared_ptr<LauncherScopeEventSink> scopeEvents_;
    LauncherCameraInteraction camera_;
    bool isConnected_ = false;
};

} // namespace kestrovane
