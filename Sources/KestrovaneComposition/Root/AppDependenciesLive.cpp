/*
 * Builds the application's object graph and wraps it in the record through which the coordinator
 * drives it. The graph is constructed first, then starts, stops and actions are bound as closures
 * over its weak factory, and last the record takes ownership of the graph. Building the record
 * starts no service; that happens when a start closure is called. A few fields, such as the
 * shortcut status and the surfaces client, are taken from the graph directly.
 */
#include "KestrovaneComposition/Application/AppDependencies.hpp"

#include "ClipboardFeature/ClipboardHistoryService.hpp"
#include "KestrovaneComposition/Application/LiveApplicationClients.hpp"
#include "KestrovaneComposition/Application/QtApplicationShell.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkNotFoundHeadsUp.hpp"
#include "KestrovaneComposition/Root/ApplicationObjects.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "MediaFeature/MediaKeyForwardingService.hpp"

namespace kestrovane {

// The coordinator owns the object graph; the records' closures reach it weakly.
AppDependencies AppDependencies::live(ApplicationCoordinatorInputs inputs) {
    // The graph lives on the heap because its members hold references to one another and closures
    // over its address. Moving the pointer later changes the owner but not the address.
    auto objects = std::make_unique<ApplicationObjects>(inputs);
    // This reference and the next point into the graph, not into the local pointer, so they stay
    // good after the pointer is moved from.
    const auto& weak = objects->weakFactory;
    auto& shared = objects->shared;
    // The policy closure below captures this client by value, so it works without the graph.
    const auto activationClient = ApplicationActivationClient::live();
    AppDependencies dependencies{
        .launcherModel = {.refreshIndex =
                              weak.bind([](ApplicationObjects& self) { self.launcher.model().refreshIndex(); }),
                          .resetOnNextPresentation = weak.bind(
                              [](ApplicationObjects& self) { self.launcher.model().resetOnNextPresentation(); })},
        .shortcutStatus = objects->shortcutStatus,
        .hudAnchorSource = shared.hudAnchor,
        .commandLine = LiveApplicationClients::commandLine(),
        .services = LiveApplicationClients::services({
            .softwareUpdates =
                {.start = weak.bind([](ApplicationObjects& self) { self.settings.model().updates().start(); }),
                 .stop = weak.bind([](ApplicationObjects& self) { self.settings.model().updates().stop(); })},
            .cancelExtensionImport = weak.bind([](ApplicationObjects& self) {
                // Cancelling takes two calls, the settings' import model first and then the store
                // coordinator. Dropping one would leave that side without the cancel.
                self.settings.model().extensionImport().cancel();
                self.store.coordinator->cancelImport();
            }),
            .startStoreCoordinator = weak.bind([](ApplicationObjects& self) { self.store.coordinator->start(); }),
            .launcherModel = {.start = weak.bind([](ApplicationObjects& self) {
                                  // The model starts within this call, while the panel is merely
                                  // queued on the main thread. The queued call is bound weakly a
                                  // second time, because the graph may be gone when its turn comes
                                  // and self is good for this call alone.
                                  self.launcher.model().start();
                                  // Built once the event loop runs, after the tray icon
                                  // is up; a hot key pressed meanwhile waits for it.
                                  self.shared.main.post(self.weakFactory.bind(
                                      [](ApplicationObjects& objects) { objects.panel.preparePanel(); }));
                              }),
                              .stop = weak.bind([](ApplicationObjects& self) { self.launcher.model().stop(); })},
            .mediaKeyForwarding = {.start =
                                       weak.bind([](ApplicationObjects& self) { self.mediaKeys.service->start(); }),
                                   .stop = weak.bind([](ApplicationObjects& self) { self.mediaKeys.service->stop(); })},
            .clipboardHistory = {.startMonitoring = weak.bind([](ApplicationObjects& self) {
                                     auto& history = self.clipboardHistory.service();
                                     // The stored history is asked for before the watching begins;
                                     // the other order could let a new copy arrive ahead of that
                                     // request.
                                     history.loadHistoryIfNeeded();
                                     history.startMonitoring();
                                 }),
                                 .stopMonitoring = weak.bind([](ApplicationObjects& self) {
                                     self.clipboardHistory.service().stopMonitoring();
                                 }),
                                 // Without the graph there is nothing left to write.
                                 .flushForTermination =
                                     [target = weak.reference()](OnceCallable<void()> completion) {
                                         // Both branches pass the completion on, so whoever waits
                                         // for the flush gets an answer even when the graph is
                                         // gone.
                                         if (auto* self = target.get()) {
                                             self->clipboardHistory.service().flushForTermination(
                                                 std::move(completion));
                                         } else {
                                             // Here the completion runs before the flush call
                                             // returns, so a caller must be ready for an immediate
                                             // answer.
                                             completion();
                                         }
                                     }},
            .globalShortcuts = {.start = weak.bind([](ApplicationObjects& self) { self.shortcuts->start(); }),
                                .stop = weak.bind([](ApplicationObjects& self) { self.shortcuts->stop(); })},
            .closeShortcutSetup = objects->surfaces.closeShortcutSetup,
            .stopConfetti = weak.bind([](ApplicationObjects& self) { self.shared.confetti->stop(); }),
            .toggleCallMute = weak.bind([](ApplicationObjects& self) { self.callMute.toggle(); }),
            .activateLauncherFromStart =
                weak.bind([](ApplicationObjects& self) { self.shortcuts->activateLauncherFromStart(); }),
            .cancelCallMute = weak.bind([](ApplicationObjects& self) { self.callMute.cancelOperation(); }),
            .hideHUD = weak.bind([](ApplicationObjects& self) { self.shared.hud.hide(); }),
        }),
        .surfaces = objects->surfaces.client,
        .system = LiveApplicationClients::system(
            {
                .isOnboardingComplete = objects->onboardingState.isCompleted,
                .setAccessoryActivationPolicy =
                    [activationClient] { activationClient.setPolicy(ApplicationActivationPolicy::accessory); },
                // Credits a copy made just before the history opens to the application it came from.
                .captureClipboardSource = weak.bind([](ApplicationObjects& self) {
                    // The argument is worked out before the capture runs. Leaving out this
                    // application keeps the launcher's own window from being credited with the
                    // copy.
                    self.clipboardHistory.service().captureNow(
                        self.clipboardSources.frontmostExcludingCurrentApplication());
                }),
                .requestTermination = &QtApplicationShell::requestTermination,
                .adoptActivationToken = weak.bind([](ApplicationObjects& self, const std::string& token) {
                    // The token goes to the same activation coordinator that the panel, the
                    // onboarding, the settings window and the shortcut setup are built with.
                    self.activation.adoptActivationToken(token);
                }),
                .tellLinkNotFound = weak.bind([](ApplicationObjects& self, const DeepLinkNotFound& missing) {
                    self.linkNotice.show(deepLinkNotFoundHeadsUp(missing));
                }),
            },
            shared.main),
        .deepLinkRouter = {},
    };
    // Ownership moves last because the initializer above still reads through the local pointer,
    // which is null from here on.
    dependencies.graph = std::move(objects);
    return dependencies;
}

} // namespace kestrovane
