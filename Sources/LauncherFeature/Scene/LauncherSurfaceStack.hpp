#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// What the panel's stack of surfaces needs to place and animate its five slots;
// no command data reaches it.
struct LauncherSurfaceStackSnapshot {
    double searchSurfaceHeight = 0;
    double loadingMorphProgress = 0;
    std::optional<std::string> searchSurfaceResultID{}; // animation key
    std::optional<std::string> contextSurfaceID{};      // animation key
    std::string resultsListTransitionID{};              // animation key
    std::optional<std::string> cameraCommandID{};       // the camera preview replaces the search surface
    bool showsScheduleOverview = false;                 // animation key
    bool isSearchLoadingRequested = false;              // animation key
    bool isSearchLoadingPresentationActive = false;     // hides every slot but the primary one
    bool isInlineResultsExpanded = false;               // animation key
    bool hasMediaSuggestion = false;
    bool showsResultsButton = false;
    bool showsContextSurface = false;
    bool showsResultSurface = false;
    bool isCommandScopeActive = false; // animation key
    bool canNavigateBack = false;      // animation key

    bool operator==(const LauncherSurfaceStackSnapshot&) const = default;
};

// The shared springs of the launcher's surfaces and the panel's ideal size.
namespace LauncherSurfaceStackPolicy {

struct Spring {
    double response = 0; // seconds
    double dampingFraction = 0;
    double blendDuration = 0; // seconds

    bool operator==(const Spring&) const = default;
};

inline constexpr Spring loadingMorphAnimation{.response = 0.21, .dampingFraction = 0.82, .blendDuration = 0.04};
inline constexpr Spring surfaceAnimation{.response = 0.32, .dampingFraction = 0.84, .blendDuration = 0.06};
inline constexpr Spring searchSurfaceAnimation{.response = 0.42, .dampingFraction = 0.86, .blendDuration = 0.12};
inline constexpr Spring cameraAnimation{.response = 0.46, .dampingFraction = 0.88, .blendDuration = 0.10};
inline constexpr double idealPanelWidth = 690;
inline constexpr double idealPanelHeight = 545;

} // namespace LauncherSurfaceStackPolicy

// Sizes and presence of the stack's slots for a proposed panel size.
namespace LauncherSurfaceStackView {

// Which slots besides the primary surface are present.
struct Slots {
    bool showResultsButton = false;
    bool media = false;
    bool context = false;
    bool result = false;

    bool operator==(const Slots&) const = default;
};

// The proposed size less the paddings (84 each side, 28 top and bottom, 18 left
// free), never negative. The result surface is offered all of it.
[[nodiscard]] SceneSize contentSize(SceneSize proposed);
// In camera mode the whole content area; otherwise the content width narrowing
// to the 137-point loading capsule and the search surface's height.
[[nodiscard]] SceneSize primarySize(const LauncherSurfaceStackSnapshot& snapshot, SceneSize content);
// The camera and the loading presentation each leave the primary slot alone.
[[nodiscard]] Slots slots(const LauncherSurfaceStackSnapshot& snapshot);

} // namespace LauncherSurfaceStackView

} // namespace kestrovane
