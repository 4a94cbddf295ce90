#pragma once

#include "KestrovaneCompositionTests/Launcher/LauncherScenePanelAssembly.hpp"

#include <functional>
#include <vector>

namespace kestrovane::test {

// One state of the launcher scene: how it is reached from a freshly shown panel.
struct SceneShot {
    const char* name;
    std::function<void(LauncherScenePanelAssembly&)> drive;
    LauncherPresentationRequest request = LauncherPresentationRequest::Home{};
};

// Adds what the states show to the scene's fixture desktop: applications and files
// with long names and icons, a crowded list, a clipboard history with pictures, and
// the desktop's icon lookup. Before `prepare`.
void furnishSceneFixture(LauncherScenePanelAssembly& scene);

// Every state, each reached from home.
[[nodiscard]] const std::vector<SceneShot>& sceneShots();

} // namespace kestrovane::test
