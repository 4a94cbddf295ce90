#include "KestrovaneComposition/Application/AppDependencies.hpp"

#include "KestrovaneComposition/Application/LiveApplicationClients.hpp"
#include "KestrovaneComposition/Application/QtApplicationShell.hpp"
#include "KestrovaneComposition/Root/ApplicationObjects.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"

namespace kestrovane {

// The records' closures hold the object graph; it lives as long as the coordinator.
AppDependencies AppDependencies::live(ApplicationCoordinatorInputs inputs) {
    const auto objects = std::make_shared<ApplicationObjects>(inputs);
    const std::shared_ptr<LauncherModel> model(objects, &objects->launcher.model());
    auto& shared = objects->shared;
    const auto activationClient = ApplicationActivationClient::live();
    return {
        .launcherModel = ApplicationLauncherModelClient::live(model),
        .shortcutStatus = objects->shortcutStatus,
        .hudAnchorSource = shared.hudAnchor,
        .commandLine = LiveApplicationClients::commandLine(),
        .services = LiveApplicationClients::services({
            .launcherModel = {.start =
                                  [objects] {
                                      objects->launcher.model().start();
                                      objects->panel.preparePanel();
                                  },
                              .stop = [objects] { objects->launcher.model().stop(); }},
            .globalShortcuts = {.start = [objects] { objects->shortcuts->start(); },
                                .stop = [objects] { objects->shortcuts->stop(); }},
            .closeShortcutSetup = objects->surfaces.closeShortcutSetup,
            .stopConfetti = [objects] { objects->shared.confetti->stop(); },
            .toggleCallMute = [objects] { objects->reportUnavailable("Mute or Unmute Calls"); },
            .hideHUD = [objects] { objects->shared.hud.hide(); },
        }),
        .surfaces = objects->surfaces.client,
        .system = LiveApplicationClients::system(
            {
                .isOnboardingComplete = &ApplicationObjects::isOnboardingComplete,
                .setAccessoryActivationPolicy =
                    [activationClient] { activationClient.setPolicy(ApplicationActivationPolicy::accessory); },
                .requestTermination = &QtApplicationShell::requestTermination,
            },
            shared.main),
        .deepLinkRouter = {},
    };
}

} // namespace kestrovane
