#pragma once

#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntentRouter.hpp"

#include <functional>

namespace kestrovane {

class LauncherCommandFlowCoordinator;
class LauncherCommandInteractionCoordinator;
class LauncherDestinationSession;
class LauncherStateProjection;
class LauncherTransientMenuSession;

// Turns one key intent into one effect: it takes the routing snapshot, asks the
// router, and performs the route. It also owns the back-navigation rule shared by
// Escape and the panel's back button. Main thread only.
class LauncherInteractionCoordinator {
public:
    using Dismiss = std::function<void()>;

    struct Dependencies {
        LauncherStateProjection& state;
        LauncherTransientMenuSession& menus;
        LauncherDestinationSession& destinations;
        LauncherCommandFlowCoordinator& commandFlow;
        LauncherCommandInteractionCoordinator& commands;
        LauncherMediaInteraction media;
        LauncherCameraInteraction camera;
        // Resets the presentation's transient state (scope closed, menus closed,
        // inline values and history navigation cleared) once the last destination closed.
        std::function<void()> resetTransientState;
    };

    // Throws std::invalid_argument when a closure is missing.
    explicit LauncherInteractionCoordinator(Dependencies dependencies);

    // True when the key was consumed. `dismiss` hides the panel as it is;
    // `dismissAfterRun` is what a run calls to close the launcher.
    bool handle(const LauncherKeyIntent& intent, Dismiss dismiss, Dismiss dismissAfterRun);
    void navigateBack();

    [[nodiscard]] LauncherKeyIntentRoutingSnapshot routingSnapshot() const;

private:
    LauncherStateProjection& state_;
    LauncherTransientMenuSession& menus_;
    LauncherDestinationSession& destinations_;
    LauncherCommandFlowCoordinator& commandFlow_;
    LauncherCommandInteractionCoordinator& commands_;
    LauncherMediaInteraction media_;
    LauncherCameraInteraction camera_;
    std::function<void()> resetTransientState_;
};

} // namespace kestrovane
