#pragma once

#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include <functional>

namespace kestrovane {

class LauncherCommandFlowCoordinator;
class LauncherCommandSelectionSession;
class LauncherCommandScopeSession;
class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherInlineArgumentSession;
class LauncherModel;
class LauncherSearchInteractionCoordinator;
class LauncherStatusSession;
class LauncherTransientMenuSession;
struct LauncherCameraInteraction;
struct LauncherMediaInteraction;

// Copies what the views need out of the launcher model, and turns each view intent
// into exactly one model operation. Keeps no state and asks for no refresh.
// Main thread only.
namespace LauncherSceneAdapter {

// The model and the sessions it is made of; the composition root owns them all.
struct Model {
    LauncherModel& model;
    LauncherCommandSelectionSession& selection;
    LauncherTransientMenuSession& menus;
    LauncherInlineArgumentSession& inlineArguments;
    LauncherSearchInteractionCoordinator& search;
    LauncherDestinationSession& destinations;
    LauncherStatusSession& status;
    LauncherExecutionFeedbackSession& feedback;
    LauncherCommandFlowCoordinator& commandFlow;
    const LauncherMediaInteraction& media;
    const LauncherCameraInteraction& camera;
    LauncherCommandScopeSession& scope;
};

[[nodiscard]] LauncherSceneSnapshot makeSnapshot(const Model& model);

// `onCommandCompleted` is handed to every run as what closes the launcher.
[[nodiscard]] LauncherSceneActions makeActions(const Model& model, std::function<void()> onCommandCompleted);

} // namespace LauncherSceneAdapter

} // namespace kestrovane
