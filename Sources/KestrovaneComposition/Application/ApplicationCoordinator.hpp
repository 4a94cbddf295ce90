#pragma once

#include "KestrovaneComposition/Application/AppDependencies.hpp"
#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class Clock;
struct KestrovaneStatusItemActions;

// Turns the application's entry points (launch, deep links, the tray menu, hot
// keys, the end of onboarding) into calls on its client records. Every user
// request except quitting and the index refresh passes the onboarding gate: while
// onboarding is incomplete it opens onboarding instead and starts nothing. It owns
// the object graph the composition built and, when destroyed, stops the services
// still running before that graph goes. Main thread only; closures it hands out
// hold it weakly.
class ApplicationCoordinator {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    using Composition = std::function<AppDependencies(ApplicationCoordinatorInputs)>;

    // Builds the whole application through AppDependencies::live.
    [[nodiscard]] static std::shared_ptr<ApplicationCoordinator> live();
    // Builds the coordinator on what `composition` returns, handing it the inputs
    // that lead back here. `clock` times the launch and must outlive the coordinator.
    [[nodiscard]] static std::shared_ptr<ApplicationCoordinator> compose(const Composition& composition,
                                                                         const Clock& clock);

    ApplicationCoordinator(ConstructionKey, const Clock& clock);
    ~ApplicationCoordinator();
    ApplicationCoordinator(const ApplicationCoordinator&) = delete;
    ApplicationCoordinator& operator=(const ApplicationCoordinator&) = delete;

    // False when a command-line mode took the process over; true when the normal
    // launch goes on.
    [[nodiscard]] bool handleLaunch(const std::vector<std::string>& arguments);
    void handleDeepLinks(const std::vector<std::string>& urls);
    // A URL a later start handed over. Its activation token goes to the window shown
    // next; a plain start's launcher link is the launcher hot key pressed.
    void handleHandOff(const std::string& url, const std::optional<LaunchActivation>& activation);
    void showSettings();
    [[nodiscard]] KestrovaneStatusItemActions statusItemActions();

    [[nodiscard]] const ApplicationServicesClient& services() const { return services_; }
    [[nodiscard]] const ApplicationSystemClient& system() const { return system_; }
    [[nodiscard]] const std::shared_ptr<ApplicationShortcutStatus>& shortcutStatus() const { return shortcutStatus_; }
    [[nodiscard]] const std::shared_ptr<KestrovaneHUDAnchorSource>& hudAnchorSource() const { return hudAnchorSource_; }
    [[nodiscard]] bool hasStartedApplicationServices() const { return hasStartedApplicationServices_; }
    // Cleared by the shell once the services have stopped at termination.
    void setHasStartedApplicationServices(bool started) { hasStartedApplicationServices_ = started; }

private:
    void adopt(AppDependencies dependencies);
    void startApplicationServicesIfNeeded();
    // Opens onboarding and answers false while it is incomplete; otherwise starts the
    // services if needed and answers true.
    bool passOnboardingGate();

    void showLauncher();
    void showLauncherHome();
    void activateLauncher(const LauncherPresentationRequest& request);
    void showShortcutSetup();
    void showClipboardHistory();
    void toggleCallMute();
    // Settings opens at `pane` when one is given, else where the user left it.
    void showSettingsAt(std::optional<SettingsPane> pane);
    void beginSettingsTransition();
    void hideLauncherAndWait(OnceCallable<void()> completion);
    // Quitting and the index refresh pass no onboarding gate.
    void quit();
    void refreshIndex();
    void finishOnboarding(bool);

    // Declared first so that it goes after every record that reaches into it.
    std::unique_ptr<ApplicationGraph> graph_;
    ApplicationLauncherModelClient store_;
    std::shared_ptr<ApplicationShortcutStatus> shortcutStatus_;
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchorSource_;
    ApplicationCommandLineClient commandLine_;
    ApplicationServicesClient services_;
    ApplicationSurfaceClient surfaces_;
    ApplicationSystemClient system_;
    DeepLinkRouter deepLinkRouter_;
    const Clock& clock_;
    bool hasStartedApplicationServices_ = false;
    bool isSettingsTransitionPending_ = false;
    // The pane the pending transition opens Settings at; the latest request's.
    std::optional<SettingsPane> pendingSettingsPane_;
    WeakReferenceFactory<ApplicationCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
