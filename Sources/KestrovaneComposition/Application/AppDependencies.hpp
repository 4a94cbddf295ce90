#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"
#include "KestrovaneComposition/Application/ApplicationLauncherModelClient.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class ApplicationShortcutStatus;
class KestrovaneHUDAnchorSource;

// The closures through which the object graph reaches back into the application
// coordinator. Built before the coordinator exists; each holds it weakly and does
// nothing once it is gone.
struct ApplicationCoordinatorInputs {
    std::function<void()> showSettings;
    std::function<void()> quit;
    std::function<void()> showClipboardHistory;
    std::function<void()> showLauncherHome;
    std::function<void(const LauncherPresentationRequest&)> activateLauncher;
    std::function<void()> showShortcutSetup;
    // Hides the launcher and calls `completion` once it is hidden (at once when the
    // coordinator is gone). Extension runtimes use it to close the main window.
    std::function<void(OnceCallable<void()> completion)> hideLauncherAndWait;
    // The onboarding window finished; the flag is not read.
    std::function<void(bool)> onboardingFinished;
};

// The objects behind the records' closures, which reach them only weakly. Whoever
// holds it decides when they go.
class ApplicationGraph {
public:
    virtual ~ApplicationGraph() = default;
};

// Everything the application coordinator keeps for the life of the process.
struct AppDependencies {
    ApplicationLauncherModelClient launcherModel;
    std::shared_ptr<ApplicationShortcutStatus> shortcutStatus;
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource;
    ApplicationCommandLineClient commandLine;
    ApplicationServicesClient services;
    ApplicationSurfaceClient surfaces;
    ApplicationSystemClient system;
    DeepLinkRouter deepLinkRouter;
    // Null when the records hold everything they need themselves.
    std::unique_ptr<ApplicationGraph> graph = nullptr;

    // The composition root: builds every service of the application once, on the
    // main thread, and starts none of them.
    [[nodiscard]] static AppDependencies live(ApplicationCoordinatorInputs inputs);
};

} // namespace kestrovane
