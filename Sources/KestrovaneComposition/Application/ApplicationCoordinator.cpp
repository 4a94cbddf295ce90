/*
 * Routes launches, links, hand-offs and status-item actions to the application's client records,
 * and keeps the launcher, clipboard and settings surfaces shut until onboarding is complete. The
 * coordinator is created first, gives the composition closures that hold it weakly, and then
 * adopts the records that come back; its entry points rely on those records being in place.
 * Requests for a surface pass a common gate, which shows onboarding or starts the services once
 * and lets the request through. Settings takes a longer way: the launcher is hidden first, and the
 * window opens on a later turn of the main loop.
 */
#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Diagnostics/KestrovaneTelemetry.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItemActions.hpp"

#include <utility>

namespace kestrovane {

using PerformanceInterval = KestrovaneTelemetry::PerformanceInterval;

// The coordinator exists before the composition so that the closures handed to the
// composition can already reach it.
std::shared_ptr<ApplicationCoordinator> ApplicationCoordinator::compose(const Composition& composition,
                                                                        const Clock& clock) {
    auto coordinator = std::make_shared<ApplicationCoordinator>(ConstructionKey{}, clock);
    const auto& weak = coordinator->weakFactory_;
    // The records are still unset while the composition runs, so it may keep these closures but
    // not call them: showSettings, for one, would reach isOnboardingComplete before adopt has
    // filled it.
    coordinator->adopt(composition({
        .showSettings = weak.bind(&ApplicationCoordinator::showSettings),
        .quit = weak.bind(&ApplicationCoordinator::quit),
        .showClipboardHistory = weak.bind(&ApplicationCoordinator::showClipboardHistory),
        .showLauncherHome = weak.bind(&ApplicationCoordinator::showLauncherHome),
        .activateLauncher = weak.bind(&ApplicationCoordinator::activateLauncher),
        .showShortcutSetup = weak.bind(&ApplicationCoordinator::showShortcutSetup),
        .hideLauncherAndWait =
            [target = weak.reference()](OnceCallable<void()> completion) {
                // A plain weak bind would drop the call once the coordinator is gone, and whoever
                // waits for the launcher to hide would wait for ever; the completion therefore
                // runs on both paths.
                if (auto* const coordinator = target.get()) {
                    coordinator->hideLauncherAndWait(std::move(completion));
                } else {
                    completion();
                }
            },
        .onboardingFinished = weak.bind(&ApplicationCoordinator::finishOnboarding),
    }));
    return coordinator;
}

ApplicationCoordinator::ApplicationCoordinator(ConstructionKey, const Clock& clock) : clock_(clock) {}

ApplicationCoordinator::~ApplicationCoordinator() {
    // A main loop that ended without the termination path still stops what it started.
    if (hasStartedApplicationServices_) {
        services_.stop();
    }
}

void ApplicationCoordinator::adopt(AppDependencies dependencies) {
    // The records' closures reach the graph's objects only weakly, so the coordinator has to own
    // the graph for as long as it calls them.
    graph_ = std::move(dependencies.graph);
    store_ = std::move(dependencies.launcherModel);
    shortcutStatus_ = std::move(dependencies.shortcutStatus);
    hudAnchorSource_ = std::move(dependencies.hudAnchorSource);
    commandLine_ = std::move(dependencies.commandLine);
    services_ = std::move(dependencies.services);
    surfaces_ = std::move(dependencies.surfaces);
    system_ = std::move(dependencies.system);
    deepLinkRouter_ = dependencies.deepLinkRouter;
}

// Returns whether the application should go on running: false once a command-line mode has done
// the work, in which case neither services nor windows are touched.
bool ApplicationCoordinator::handleLaunch(const std::vector<std::string>& arguments) {
    assertMainThread();
    const auto launch = KestrovaneTelemetry::beginInterval(PerformanceInterval::appLaunch, clock_);
    const bool commandLineTookOver = commandLine_.runIfNeeded(arguments);
    if (!commandLineTookOver) {
        system_.setAccessoryActivationPolicy();
        if (!system_.isOnboardingComplete()) {
            // Even a delay of 0 waits for a later turn, so the window opens after this method has
            // returned. The services stay stopped until finishOnboarding or the gate starts them.
            system_.schedule(0,
                             weakFactory_.bind([](ApplicationCoordinator& self) { self.surfaces_.showOnboarding(); }));
        } else {
            startApplicationServicesIfNeeded();
        }
    }
    KestrovaneTelemetry::endInterval(launch, clock_);
    return !commandLineTookOver;
}

void ApplicationCoordinator::handleDeepLinks(const std::vector<std::string>& urls) {
    assertMainThread();
    for (const auto& url : urls) {
        // Each link is resolved on its own, so that an empty result can be blamed on this very
        // link and a bad one does not hold up those after it.
        const auto destinations = deepLinkRouter_.destinations({url});
        if (destinations.empty()) {
            if (const auto missing = DeepLinkRouter::notFound(url)) {
                system_.tellLinkNotFound(*missing);
            }
            continue;
        }
        switch (destinations.front()) {
        case KestrovaneDeepLinkDestination::launcher:
            showLauncher();
            break;
        case KestrovaneDeepLinkDestination::settings:
            // A link that names no page gives an empty value here, which opens settings without
            // choosing one.
            showSettingsAt(DeepLinkRouter::settingsPage(url));
            break;
        }
    }
}

void ApplicationCoordinator::handleHandOff(const std::string& url, const std::optional<LaunchActivation>& activation) {
    assertMainThread();
    // The token serves the window shown next, so it is adopted before anything below can show one.
    if (activation && activation->token) {
        system_.adoptActivationToken(*activation->token);
    }
    // Only a plain start whose link resolves to exactly one destination, the launcher, counts as
    // the hot key; a settings link, or a start that is not plain, is handled as an ordinary link.
    const bool isLauncherHotKey =
        activation && activation->isPlainStart &&
        deepLinkRouter_.destinations({url}) == std::vector{KestrovaneDeepLinkDestination::launcher};
    if (!isLauncherHotKey) {
        handleDeepLinks({url});
    } else if (passOnboardingGate()) {
        services_.activateLauncherFromStart();
    }
}

void ApplicationCoordinator::showSettings() {
    assertMainThread();
    showSettingsAt(std::nullopt);
}

void ApplicationCoordinator::showSettingsAt(std::optional<SettingsPane> pane) {
    if (!passOnboardingGate()) {
        return;
    }
    if (pane) {
        // Only a named page replaces the waiting one. If a request for page A is pending and a
        // plain request follows, settings still opens at A; a later request for page B wins over
        // A.
        pendingSettingsPane_ = pane;
    }
    beginSettingsTransition();
}

// Quit and the index refresh skip the onboarding gate, so they work before onboarding is complete;
// the other actions go through it.
KestrovaneStatusItemActions ApplicationCoordinator::statusItemActions() {
    assertMainThread();
    return {
        .showLauncher = weakFactory_.bind(&ApplicationCoordinator::showLauncher),
        .showClipboardHistory = weakFactory_.bind(&ApplicationCoordinator::showClipboardHistory),
        .toggleCallMute = weakFactory_.bind(&ApplicationCoordinator::toggleCallMute),
        .refreshIndex = weakFactory_.bind(&ApplicationCoordinator::refreshIndex),
        .showSettings = weakFactory_.bind(&ApplicationCoordinator::showSettings),
        .quit = weakFactory_.bind(&ApplicationCoordinator::quit),
    };
}

void ApplicationCoordinator::startApplicationServicesIfNeeded() {
    if (hasStartedApplicationServices_) {
        return;
    }
    // Set before the start, so that a request arriving while the services are starting returns at
    // once instead of starting them again.
    hasStartedApplicationServices_ = true;
    const auto interval = KestrovaneTelemetry::beginInterval(PerformanceInterval::servicesStart, clock_);
    services_.start();
    KestrovaneTelemetry::endInterval(interval, clock_);
}

// A false result means the caller must drop its request: onboarding is shown instead, and the
// request is not repeated afterwards.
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
    // A second request joins the transition already under way; its page, if it named one, has been
    // stored by then and is read when the window opens.
    if (isSettingsTransitionPending_) {
        return;
    }
    isSettingsTransitionPending_ = true;
    // Settings opens on a later turn, once the launcher panel has let go of the focus.
    surfaces_.hideLauncher(weakFactory_.bind([](ApplicationCoordinator& self) {
        // Both steps bind weakly, so a coordinator destroyed between hiding and showing opens
        // nothing.
        self.system_.schedule(0, self.weakFactory_.bind([](ApplicationCoordinator& later) {
            later.isSettingsTransitionPending_ = false;
            // Taking the page out as it is read keeps the next plain request from opening at it
            // again.
            if (const auto pane = std::exchange(later.pendingSettingsPane_, std::nullopt)) {
                later.surfaces_.showSettingsPane(*pane);
            } else {
                later.surfaces_.showSettings();
            }
        }));
    }));
}

void ApplicationCoordinator::quit() {
    system_.requestTermination();
}

void ApplicationCoordinator::refreshIndex() {
    store_.refreshIndex();
}

// Starts the services directly: the gate would ask again whether onboarding is complete and could
// bring its window back.
void ApplicationCoordinator::finishOnboarding(bool) {
    startApplicationServicesIfNeeded();
}

void ApplicationCoordinator::hideLauncherAndWait(OnceCallable<void()> completion) {
    // Noted before hiding, so the reset is already in place however soon the completion runs.
    store_.resetOnNextPresentation();
    surfaces_.hideLauncher(std::move(completion));
}

} // namespace kestrovane
