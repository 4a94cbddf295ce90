/*
 * Takes the launcher, clipboard-history, confetti and call-mute keys from their clients and turns
 * each result into status texts and reports. Registering a key runs through a take step, which
 * asks the client and passes the status to `noteRegistration`, and ends in `retakeLostKeys`.
 * `taken_`, `retries_` and `reportedUnavailable_` carry the outcome from one attempt to the next.
 * Defaults observers and retry timers lead back into the same steps, so a take must be repeatable.
 * The hot corner shares only the start, stop and settings changes.
 */
#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <optional>
#include <vector>

namespace kestrovane {
namespace {

// Clients that name no route count as taking the key themselves.
std::optional<HotKeyRoute> routeOf(const HotKeyRegistrationClient& client) {
    return client.route ? std::optional(client.route()) : std::nullopt;
}

// An empty route equals none of the values and so adds nothing, as does `none`. A launcher taken
// by a grab reads "Ctrl+Space is active (X11 key grab)".
std::string routeSuffix(std::optional<HotKeyRoute> route) {
    if (route == HotKeyRoute::x11Grab) {
        return " (X11 key grab)";
    }
    if (route == HotKeyRoute::desktopShortcut) {
        return " (GNOME keyboard shortcut)";
    }
    if (route == HotKeyRoute::globalShortcutsService) {
        return " (KDE global shortcut)";
    }
    return {};
}

} // namespace

GlobalShortcutCoordinator::GlobalShortcutCoordinator(MainExecutor& main, Environment environment)
    : main_(main), environment_(std::move(environment)) {}

std::string GlobalShortcutCoordinator::heldElsewhereText(const KeyboardShortcutDescriptor& shortcut) {
    return "Another program holds " + shortcut.displayText() + ".";
}

// The result refers into `environment_` and copies nothing, so use it only while the coordinator
// lives. Only the three feature keys have a binding: the launcher would fall through to the
// call-mute one, which is why `client` and `take` sort it out first. The ids 2, 3 and 4 keep the
// three registrations apart.
GlobalShortcutCoordinator::FeatureBinding GlobalShortcutCoordinator::binding(Purpose feature) {
    auto& e = environment_;
    switch (feature) {
    case Purpose::clipboardHistory:
        return {e.clipboardHotKey,        e.clipboardShortcut, e.updateClipboardHotKeyStatus, e.showClipboardHistory, 2,
                Purpose::clipboardHistory};
    case Purpose::confetti:
        return {e.confettiHotKey, e.confettiShortcut, e.updateConfettiHotKeyStatus, e.showConfetti, 3,
                Purpose::confetti};
    case Purpose::launcher:
    case Purpose::callMute:
        break;
    }
    return {e.callMuteHotKey, e.callMuteShortcut, e.updateCallMuteHotKeyStatus, e.toggleCallMute, 4, Purpose::callMute};
}

HotKeyRegistrationClient& GlobalShortcutCoordinator::client(Purpose purpose) {
    return purpose == Purpose::launcher ? environment_.launcherHotKey : binding(purpose).client;
}

void GlobalShortcutCoordinator::start() {
    assertMainThread();
    if (isStarted_) {
        return;
    }
    // Set before the keys are registered, since a launcher press is ignored while this is false.
    isStarted_ = true;
    registerHotKeys();
    configureHotCorner();
    installObservers();
}

// Uses the bare take steps, so the check for lost keys runs once after all four instead of after
// each.
void GlobalShortcutCoordinator::registerHotKeys() {
    takeLauncherHotKey();
    for (const auto feature : {Purpose::clipboardHistory, Purpose::confetti, Purpose::callMute}) {
        takeFeatureHotKey(feature);
    }
    retakeLostKeys();
}

// Drops the waiting retries too, so none asks for a key that was just let go.
// `reportedUnavailable_` is kept on purpose of its rule: a key still held after a suspension is
// not told a second time, and one taken by then is still told as taken.
void GlobalShortcutCoordinator::unregisterHotKeys() {
    retries_.clear();
    taken_.clear();
    for (auto* client : {&environment_.launcherHotKey, &environment_.clipboardHotKey, &environment_.confettiHotKey,
                         &environment_.callMuteHotKey}) {
        client->unregister();
    }
}

void GlobalShortcutCoordinator::setHotKeysSuspended(bool isSuspended) {
    assertMainThread();
    if (areHotKeysSuspended_ == isSuspended) {
        return;
    }
    // Remembered even before the start; the keys themselves change only while started.
    areHotKeysSuspended_ = isSuspended;
    if (!isStarted_) {
        return;
    }
    if (!isSuspended) {
        registerHotKeys();
        return;
    }
    unregisterHotKeys();
}

void GlobalShortcutCoordinator::stop() {
    assertMainThread();
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    unregisterHotKeys();
    environment_.hotCornerMonitor.stop();
    for (auto* token : {&hotCornerSettingsObserver_, &clipboardHistorySettingsObserver_, &confettiSettingsObserver_,
                        &callMuteSettingsObserver_}) {
        if (*token) {
            environment_.defaultsObservation.removeObserver(**token);
            // An emptied token lets `installObservers` observe again after a later start.
            token->reset();
        }
    }
}

bool GlobalShortcutCoordinator::registerLauncherHotKey() {
    assertMainThread();
    if (areHotKeysSuspended_) {
        return false;
    }
    const bool isTaken = takeLauncherHotKey();
    retakeLostKeys();
    return isTaken;
}

// The held status is tested before the route because it names the cause more exactly. A status of
// -9878 gives "Another program holds ..." on whatever route; another failure on the GNOME route
// gives the advice to press Set up, and one without a route the Wayland advice.
bool GlobalShortcutCoordinator::takeLauncherHotKey() {
    const auto& client = environment_.launcherHotKey;
    const auto& shortcut = KeyboardShortcutDescriptor::launcherShortcut;
    const auto status = client.registerCommandSpace(weakFactory_.bind([](auto& self) { self.handleLauncherHotKey(); }));
    const auto route = routeOf(client);
    noteRegistration(Purpose::launcher, shortcut, status, route);
    environment_.updateLauncherShortcut(status == 0 ? shortcut.displayText() : std::string());
    if (status == 0) {
        environment_.updateLauncherHotKeyStatus(launcherActiveText + routeSuffix(route));
    } else if (status == HotKeyRegistrationClient::heldByAnotherProgram) {
        environment_.updateLauncherHotKeyStatus(heldElsewhereText(shortcut));
    } else if (route == HotKeyRoute::desktopShortcut) {
        environment_.updateLauncherHotKeyStatus(launcherUnboundText);
    } else if (route == HotKeyRoute::none) {
        environment_.updateLauncherHotKeyStatus(launcherUnreachableText);
    } else {
        environment_.updateLauncherHotKeyStatus(launcherUnavailableText);
    }
    return status == 0;
}

void GlobalShortcutCoordinator::activateLauncherFromStart() {
    assertMainThread();
    handleLauncherHotKey();
}

void GlobalShortcutCoordinator::handleLauncherHotKey() {
    if (!isStarted_) {
        return;
    }
    environment_.showLauncherHome();
    // Works on a copy, because an observer may remove itself or add another while it runs, which
    // would upset a loop over the map. One removed during this pass is still called once more.
    std::vector<std::function<void()>> observers;
    for (const auto& [id, observer] : launcherActivationObservers_) {
        observers.push_back(observer);
    }
    for (const auto& observer : observers) {
        observer();
    }
}

void GlobalShortcutCoordinator::registerFeatureHotKey(Purpose feature) {
    if (areHotKeysSuspended_) {
        return;
    }
    takeFeatureHotKey(feature);
    retakeLostKeys();
}

void GlobalShortcutCoordinator::takeFeatureHotKey(Purpose feature) {
    const auto bound = binding(feature);
    const auto shortcut = bound.shortcut();
    const auto publishShortcut = [&](bool isTaken) {
        if (feature == Purpose::clipboardHistory) {
            environment_.updateClipboardShortcut(isTaken ? shortcut->displayText() : std::string());
        }
    };
    // No shortcut means the user's setting is off: the old registration is let go, and noting an
    // empty shortcut also clears its retry, its taken mark and its earlier report.
    if (!shortcut) {
        bound.client.unregister();
        publishShortcut(false);
        bound.publishStatus("Off");
        noteRegistration(bound.purpose, std::nullopt, 0, std::nullopt);
        return;
    }
    // The handler looks the binding up again at the press instead of keeping `bound`, whose
    // references would dangle once the coordinator is gone; the weak binding covers that case.
    const auto status =
        bound.client.registerHotKey(shortcut->keyCode, shortcut->modifiers, bound.id,
                                    weakFactory_.bind([feature](auto& self) { self.binding(feature).action(); }));
    const auto route = routeOf(bound.client);
    noteRegistration(bound.purpose, shortcut, status, route);
    publishShortcut(status == 0);
    if (status == 0) {
        bound.publishStatus(shortcut->displayText() + " is active" + routeSuffix(route));
    } else if (status == HotKeyRegistrationClient::heldByAnotherProgram) {
        bound.publishStatus(heldElsewhereText(*shortcut));
    } else {
        bound.publishStatus(shortcut->displayText() +
                            (route == HotKeyRoute::none ? unreachableSuffix : " is unavailable"));
    }
}

void GlobalShortcutCoordinator::take(Purpose purpose) {
    if (purpose == Purpose::launcher) {
        takeLauncherHotKey();
    } else {
        takeFeatureHotKey(purpose);
    }
}

void GlobalShortcutCoordinator::retakeLostKeys() {
    // A registration let go may have taken a grab another one shared with it.
    for (const auto purpose : std::set(taken_)) {
        const auto& isHeld = client(purpose).isHeld;
        if (isHeld && !isHeld()) {
            take(purpose);
        }
    }
}

// A retry that fails as held again plans the next one through `noteRegistration`, which makes the
// three-second cycle. Stopping or suspending ends it.
void GlobalShortcutCoordinator::retry(Purpose purpose) {
    retries_.erase(purpose);
    if (!isStarted_ || areHotKeysSuspended_) {
        return;
    }
    take(purpose);
    retakeLostKeys();
}

// Follows one key over its attempts. Say the launcher fails with -9878 on the X11 route: a retry
// is set for 3 seconds later and the key is reported. The next failure sets another retry but
// finds the key reported and stays silent. When a later attempt returns 0, `reportTaken` runs and
// the report is forgotten.
void GlobalShortcutCoordinator::noteRegistration(Purpose purpose,
                                                 const std::optional<KeyboardShortcutDescriptor>& shortcut,
                                                 std::int32_t status, std::optional<HotKeyRoute> route) {
    const bool isTaken = shortcut && status == 0;
    // Each new attempt replaces the waiting retry, so a key has at most one.
    retries_.erase(purpose);
    if (isTaken) {
        taken_.insert(purpose);
    } else {
        taken_.erase(purpose);
    }
    // Only a key held by another program is retried on a timer. Other failures wait for the next
    // registration, such as after a settings change.
    if (shortcut && status == HotKeyRegistrationClient::heldByAnotherProgram) {
        retries_[purpose].reset(
            main_.postAfter(retryInterval, weakFactory_.bind([purpose](auto& self) { self.retry(purpose); })));
    }
    // Without a route (Wayland) or where the desktop runs the launcher itself, no
    // program holds the key: the status text says what to do.
    const bool mayBeHeld = route != HotKeyRoute::none && route != HotKeyRoute::desktopShortcut;
    const auto reported = reportedUnavailable_.find(purpose);
    // The shortcut must match as well: after a change to another key, a failure is told anew and a
    // success is not told as the old key being freed.
    const bool wasReported = reported != reportedUnavailable_.end() && shortcut && reported->second == *shortcut;
    if (status == 0 || !shortcut || !mayBeHeld) {
        if (isTaken && wasReported) {
            environment_.reportTaken({purpose, *shortcut});
        }
        reportedUnavailable_.erase(purpose);
        return;
    }
    if (wasReported) {
        return;
    }
    // Noted before the call, so that a report which leads to another registration of the same key
    // does not tell it twice.
    reportedUnavailable_[purpose] = *shortcut;
    environment_.reportUnavailable({purpose, *shortcut});
}

// The enabled flag and corner are fixed here, but the target and the onboarding state are read
// when the corner fires, so the latest values count.
void GlobalShortcutCoordinator::configureHotCorner() {
    const auto configuration = environment_.hotCornerConfiguration();
    environment_.hotCornerMonitor.configure(
        configuration.isEnabled, configuration.corner, weakFactory_.bind([](auto& self) {
            if (self.environment_.isOnboardingComplete()) {
                self.environment_.activateHotCorner(self.environment_.hotCornerConfiguration().target);
            }
        }));
}

// Each observer hears a change of whichever key, so one change configures the corner and registers
// all three feature keys again. The token check keeps an observer from being installed twice.
void GlobalShortcutCoordinator::installObservers() {
    const auto install = [this](std::optional<DefaultsObservationClient::Token>& token, std::function<void()> handler) {
        if (!token) {
            token = environment_.defaultsObservation.observeChanges(std::move(handler));
        }
    };
    install(hotCornerSettingsObserver_, weakFactory_.bind([](auto& self) { self.configureHotCorner(); }));
    install(clipboardHistorySettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(Purpose::clipboardHistory); }));
    install(confettiSettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(Purpose::confetti); }));
    install(callMuteSettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(Purpose::callMute); }));
}

std::function<void()> GlobalShortcutCoordinator::observeLauncherActivation(std::function<void()> handler) {
    // Ids count up and are not reused, so a second call of the removing closure cannot remove
    // someone else's observer. The weak binding lets the closure outlive the coordinator.
    const auto id = nextObserverID_++;
    launcherActivationObservers_.emplace(id, std::move(handler));
    return weakFactory_.bind([id](auto& self) { self.launcherActivationObservers_.erase(id); });
}

} // namespace kestrovane
