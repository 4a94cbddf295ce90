#pragma once

#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"
#include "LauncherFeature/Scene/LauncherShowResultsButton.hpp"
#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"

namespace kestrovane {

class LauncherScenePresentationProjection;

// What each of the scene's surfaces receives from the snapshot, its projection
// and the scene state.
namespace LauncherSceneSurfaceContentView {

[[nodiscard]] LauncherSurfaceStackSnapshot makeStackSnapshot(const LauncherScenePresentationProjection& projection);
// Previews the results folded behind the inline answer.
[[nodiscard]] LauncherShowResultsButton::Snapshot
makeShowResultsButtonSnapshot(const LauncherScenePresentationProjection& projection);
// For the content area the stack offers the result surface.
[[nodiscard]] LauncherResultSurfaceSnapshot
makeResultSurfaceSnapshot(const LauncherScenePresentationProjection& projection, SceneSize contentSize);
// The height left to the result surface below the search surface and the
// suggestions, with the stack's spacing; never negative.
[[nodiscard]] double footerHeight(const LauncherResultSurfaceSnapshot& surface);

} // namespace LauncherSceneSurfaceContentView

} // namespace kestrovane
