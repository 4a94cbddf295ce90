#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherScenePresentationProjection;

// The search header's input: the query row, the inline answer card and the keys
// its animations follow.
struct LauncherSearchHeaderSnapshot {
    double loadingMorphProgress = 0;
    std::optional<std::string> searchSurfaceResultID{};   // animation key
    std::optional<LauncherCommand> inlineResultCommand{}; // never a tracking command
    std::optional<LauncherCommand> hintCommand{};
    std::optional<std::string> selectedCommandID{};
    std::vector<LauncherInlineArgument> inlineArguments{};
    std::map<std::string, std::string> inlineArgumentValues{};
    SelectionSource selectionSource = SelectionSource::programmatic;
    std::string placeholder{};
    bool isMediaPlaybackSelected = false;
    bool showsSearchInput = false; // no document is presented
    bool canNavigateBack = false;
    bool showsScheduleOverview = false; // animation key

    bool operator==(const LauncherSearchHeaderSnapshot&) const = default;
};

namespace LauncherSceneSearchHeaderContentView {

[[nodiscard]] LauncherSearchHeaderSnapshot makeSnapshot(const LauncherScenePresentationProjection& projection);

} // namespace LauncherSceneSearchHeaderContentView

// The header's cross-fade into the "Working" indicator.
namespace LauncherSearchHeaderView {

struct LoadingMorph {
    double normalOpacity = 1;
    double normalScaleX = 1;
    double normalScaleY = 1;
    double normalBlurRadius = 0;
    bool normalTakesClicks = true;
    bool showsWorkingContent = false; // absent from the view tree while false
    double workingScale = 0;
    double workingBlurRadius = 0;

    bool operator==(const LoadingMorph&) const = default;
};

// The normal content fades out from p 0.06 to 0.58 and stops taking clicks at
// 0.5; the working content grows from 0.22 to 0.92, never below 0.001.
[[nodiscard]] LoadingMorph loadingMorph(double loadingMorphProgress);

} // namespace LauncherSearchHeaderView

// The inline answer card under the query row.
namespace LauncherSearchHeaderNormalContentView {

struct ResultCard {
    double height = 0;
    double opacity = 0;
    double offsetY = 0; // slides down into place as it fades in
    bool takesClicks = false;

    bool operator==(const ResultCard&) const = default;
};

// Without a command the card keeps no height, is invisible and takes no clicks;
// a weather card is 98 high, any other 58.
[[nodiscard]] ResultCard resultCard(const std::optional<LauncherCommand>& inlineResultCommand);
// The card's command is the selected one and the now-playing row is not; an
// absent command and an absent selection count as equal.
[[nodiscard]] bool isResultCardSelected(const LauncherSearchHeaderSnapshot& snapshot);

} // namespace LauncherSearchHeaderNormalContentView

} // namespace kestrovane
