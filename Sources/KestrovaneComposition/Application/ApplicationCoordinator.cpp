#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"

#include "KestrovaneShared/MainThread.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"
#include "Platform/StatusItem/KestrovaneStatusItemActions.hpp"
#include "Platform/Telemetry/KestrovaneTelemetry.hpp"

namespace kestrovane {

using PerformanceInterval = KestrovaneTelemetry::PerformanceInterval;

// Lets closures made before the coordinator reach it later without keeping it alive.
struct ApplicationCoordinator::Relay {
    std::weak_ptr<ApplicationCoordinator> coordinator;

    // A closure that runs `operation` on the coordinator while it exists.
    template <typename... Arguments>
    static std::function<void(Arguments...)> forward(std::shared_ptr<Relay> relay,
                                                     void (ApplicationCoordinator::*operation)(Arguments...)) {
        return [relay = std::move(relay), operation](Arguments... arguments) {
            if (const auto coordinator = relay->coordinator.lock()) {
                ((*coordinator).*operation)(std::forward<Arguments>(arguments)...);
            }
        };
    }
};

std::shared_ptr<ApplicationCoordinator> ApplicationCoordinator::compose(const Composition& composition,
                                                                        const Clock& clock) {
    auto relay = std::make_shared<Relay>();
    ApplicationCoordinatorInputs inputs{
        .showSettings = Relay::forward(relay, &ApplicationCoordinator::showSettings),
        .quit = Relay::forward(relay, &ApplicationCoordinator::quit),
        .showClipboardHistory = Relay::forward(relay, &ApplicationCoordinator::showClipboardHistory),
        .showLauncherHome = Relay::forward(relay, &ApplicationCoordinator::showLauncherHome),
        .activateLauncher = Relay::forward(relay, &ApplicationCoordinator::activateLauncher),
        .showShortcutSetup = Relay::forward(relay, &ApplicationCoordinator::showShortcutSetup),
        .hideLauncherAndWait =
            [relay](std::function<void()> completion) {
                if (const auto coordinator = relay->coordinator.lock()) {
                    coordinator->hideLauncherAndWait(std::move(completion));
                } else {
                    completion();
                }
            },
        .onboardingFinished = Relay::forward(relay, &ApplicationCoordinator::finishOnboarding),
    };
    auto coordinator =
        std::make_shared<ApplicationCoordinator>(ConstructionKey{}, composition(std::move(inputs)), clock);
    relay->coordinator = coordinator;
    return coordinator;
}

ApplicationCoordinator::ApplicationCoordinator(ConstructionKey, AppDependencies dependencies, const Clock& clock)
    : store_(std::move(dependencies.launcherModel)), shortcutStatus_(std::move(dependencies.shortcutStatus)),
      hudAnchorSource_(std::move(dependencies.hudAnchorSource)), commandLine_(std::move(dependencies.commandLine)),
      services_(std::move(dependencies.services)), surfaces_(std::move(dependencies.surfaces)),
      system_(std::move(dependencies.system)), deepLinkRouter_(dependencies.deepLinkRouter), clock_(clock) {}

bool ApplicationCoordinator::handleLaunch(const std::vector<std::string>& arguments) {
    assertMainThread();
    const auto launch = KestrovaneTelemetry::beginInterval(PerformanceInterval::appLaunch, clock_);
    const bool commandLineTookOver = commandLine_.runIfNeeded(arguments);
    if (!commandLineTookOver) {
        system_.setAccessoryActivationPolicy();
        if (!system_.isOnboardingComplete()) {
            system_.schedule(0, [weak = weak_from_this()] {
                if (const auto self = weak.lock()) {
                    self->surfaces_.showOnboarding();
                }
            });
        } else {
            startApplicationServicesIfNeeded();
        }
    }
    KestrovaneTelemetry::endInterval(launch, clock_);
    return !commandLineTookOver;
}

void ApplicationCoordinator::handleDeepLinks(const std::vector<std::string>& urls) {
    assertMainThread();
    for (const auto destination : deepLinkRouter_.destinations(urls)) {
        switch (destination) {
        case KestrovaneDeepLinkDestination::launcher:
            showLauncher();
            break;
        case KestrovaneDeepLinkDestination::settings:
            showSettings();
            break;
        }
    }
}

void ApplicationCoordinator::showSettings() {
    assertMainThread();
    if (passOnboardingGate()) {
        beginSettingsTransition();
    }
}

KestrovaneStatusItemActions ApplicationCoordinator::statusItemActions() {
    assertMainThread();
    auto relay = std::make_shared<Relay>(Relay{weak_from_this()});
    return {
        .showLauncher = Relay::forward(relay, &ApplicationCoordinator::showLauncher),
        .showClipboardHistory = Relay::forward(relay, &ApplicationCoordinator::showClipboardHistory),
        .toggleCallMute = Relay::forward(relay, &ApplicationCoordinator::toggleCallMute),
        .refreshIndex = Relay::forward(relay, &ApplicationCoordinator::refreshIndex),
        .showSettings = Relay::forward(relay, &ApplicationCoordinator::showSettings),
        .quit = Relay::forward(relay, &ApplicationCoordinator::quit),
    };
}

void ApplicationCoordinator::startApplicationServicesIfNeeded() {
    if (hasStartedApplicationServices_) {
        return;
    }
    hasStartedApplicationServices_ = true;
    const auto interval = KestrovaneTelemetry::beginInterval(PerformanceInterval::servicesStart, clock_);
    services_.start();
    KestrovaneTelemetry::endInterval(interval, clock_);
}

bool ApplicationCoordinator::passOnboardingGate() {
    if (!system_.isOnboardingComplete()) {
        surfaces_.showOnboarding();
        return false;
    }
    startApplicationServicesIfNeeded();
    return true;
}

void ApplicationCoordinator::showLauncher() {
    if (passOnboardingGate()) {
        surfaces_.showLauncher();
    }
}

void ApplicationCoordinator::showLauncherHome() {
    if (passOnboardingGate()) {
        surfaces_.showLauncherHome();
    }
}

void ApplicationCoordinator::activateLauncher(const LauncherPresentationRequest& request) {
    if (passOnboardingGate()) {
        surfaces_.activateLauncher(request);
    }
}

void ApplicationCoordinator::showShortcutSetup() {
    if (passOnboardingGate()) {
        surfaces_.showShortcutSetup();
    }
}

void ApplicationCoordinator::showClipboardHistory() {
    if (passOnboardingGate()) {
        // The source application is read before the history's panel takes the focus.
        system_.captureClipboardSource();
        surfaces_.showClipboardHistory();
    }
}

void ApplicationCoordinator::toggleCallMute() {
    if (passOnboardingGate()) {
        services_.toggleCallMute();
    }
}

void ApplicationCoordinator::beginSettingsTransition() {
    if (isSettingsTransitionPending_) {
        return;
    }
    isSettingsTransitionPending_ = true;
    // Settings opens on a later turn, once the launcher panel has let go of the focus.
    surfaces_.hideLauncher([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->system_.schedule(0, [weak] {
            if (const auto self = weak.lock()) {
                self->isSettingsTransitionPending_ = false;
                self->surfaces_.showSettings();
            }
        });
    });
}

void ApplicationCoordinator::quit() {
    system_.requestTermination();
}

void ApplicationCoordinator::refreshIndex() {
    store_.refreshIndex();
}

void ApplicationCoordinator::finishOnboarding(bool) {
    startApplicationServicesIfNeeded();
}

void ApplicationCoordinator::hideLauncherAndWait(std::function<void()> completion) {
    store_.resetOnNextPresentation();
    surfaces_.hideLauncher(std::move(completion));
}

} // namespace kestrovane
