#pragma once

#include "KestrovaneComposition/Launcher/LauncherAssemblyDependencies.hpp"
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"

#include <memory>
#include <string>

namespace kestrovane {

class CameraModel;
class LauncherCameraInteractionCoordinator;
class LauncherModel;
class LauncherSearchSession;

// The launcher's live object graph: every session, coordinator and client the
// launcher model is made of, built once in dependency order from one record, and
// the model over them. Features that are not built yet stand in as clients that
// answer nothing. Nothing starts here: the services start calls `model().start()`.
// Main thread only.
class LauncherAssembly {
public:
    explicit LauncherAssembly(LauncherAssemblyDependencies dependencies);
    ~LauncherAssembly();
    LauncherAssembly(const LauncherAssembly&) = delete;
    LauncherAssembly& operator=(const LauncherAssembly&) = delete;

    [[nodiscard]] LauncherModel& model();
    // The search results, whose changes the launcher scene follows.
    [[nodiscard]] LauncherSearchSession& searchResults();
    // The model and sessions the launcher scene reads.
    [[nodiscard]] LauncherSceneAdapter::Model sceneModel();
    // What the camera surface draws and the actions it offers.
    [[nodiscard]] CameraModel& cameraModel();
    [[nodiscard]] LauncherCameraInteractionCoordinator& cameraCoordinator();
    // Tells a failure of work outside the launcher's runs (opening a document's link,
    // the folder a settings page shows, an opener that failed once its run had
    // answered): in the panel while it is up, else in a heads-up naming `subject`.
    void tellFailure(const std::string& subject, const std::string& reason);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace kestrovane
