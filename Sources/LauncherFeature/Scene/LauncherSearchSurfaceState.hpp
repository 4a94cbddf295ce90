#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {

// How the search surface is drawn right now: its size, its morph into the loading
// indicator, whether the result surface shows below it and whether the loading
// line runs along its top.
struct LauncherSearchSurfaceState {
    double height = 0;
    double cornerRadius = 0;
    bool isLoadingRequested = false;
    bool isLoadingPresentationActive = false;
    bool shouldShowResultSurface = false;
    bool isLineLoadingActive = false;

    // The two phrases that hold the surface in its loading look, for checking it by eye.
    [[nodiscard]] static bool isDebugQuery(std::string_view query);
    // Shrinks from 44 to 26.5 over the morph, follows half the height of a card
    // surface shorter than 88, and becomes a capsule at the very end.
    [[nodiscard]] static double cornerRadiusFor(bool hasCard, double height, double loadingMorphProgress);
    [[nodiscard]] static bool showsResultSurface(bool forced, const std::optional<LauncherCommand>& inlineResult,
                                                 bool expanded);
    // Exactly one of these two answers a given command: tracking content goes to
    // the context surface, everything else to the card.
    [[nodiscard]] static std::optional<LauncherCommand>
    inlineResultCommand(const std::optional<LauncherCommand>& command);
    [[nodiscard]] static std::optional<LauncherCommand>
    trackingResultCommand(const std::optional<LauncherCommand>& command);
};

// The loading morph's progress held to 0...1.
[[nodiscard]] double clampedMorphProgress(double progress);

} // namespace kestrovane
