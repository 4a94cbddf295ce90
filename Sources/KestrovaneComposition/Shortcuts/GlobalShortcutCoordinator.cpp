#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <optional>
#include <vector>

namespace kestrovane {
namespace {

// Clients that name no route count as taking the key themselves.
std::optional<HotKeyRoute> routeOf(const HotKeyRegistrationClient& client) {
    return client.route ? std::optional(client.route()) : std::nullopt;
}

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

GlobalShortcutCoordinator::GlobalShortcutCoordinator(Environment environment) : environment_(std::move(environment)) {}

GlobalShortcutCoordinator::FeatureBinding GlobalShortcutCoordinator::binding(FeatureHotKey feature) {
    auto& e = environment_;
    switch (feature) {
    case FeatureHotKey::clipboardHistory:
        return {e.clipboardHotKey,
                e.clipboardShortcut,
                e.updateClipboardHotKeyStatus,
                e.showClipboardHistory,
                2,
                UnavailableHotKey::Purpose::clipboardHistory};
    case FeatureHotKey::confetti:
        return {e.confettiHotKey,
                e.confettiShortcut,
                e.updateConfettiHotKeyStatus,
                e.showConfetti,
                3,
                UnavailableHotKey::Purpose::confetti};
    case FeatureHotKey::callMute:
        break;
    }
    return {e.callMuteHotKey,
            e.callMuteShortcut,
            e.updateCallMuteHotKeyStatus,
            e.toggleCallMute,
            4,
            UnavailableHotKey::Purpose::callMute};
}

void GlobalShortcutCoordinator::start() {
    assertMainThread();
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    registerHotKeys();
    configureHotCorner();
    installObservers();
}

void GlobalShortcutCoordinator::registerHotKeys() {
    registerLauncherHotKey();
    for (const auto feature : {FeatureHotKey::clipboardHistory, FeatureHotKey::confetti, FeatureHotKey::callMute}) {
        registerFeatureHotKey(feature);
    }
}

void GlobalShortcutCoordinator::unregisterHotKeys() {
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
            token->reset();
        }
    }
}

bool GlobalShortcutCoordinator::registerLauncherHotKey() {
    assertMainThread();
    if (areHotKeysSuspended_) {
        return false;
    }
    const auto& client = environment_.launcherHotKey;
    const auto status = client.registerCommandSpace(weakFactory_.bind([](auto& self) { self.handleLauncherHotKey(); }));
    const auto route = routeOf(client);
    noteRegistration(UnavailableHotKey::Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut, status == 0,
                     route);
    if (status == 0) {
        environment_.updateLauncherHotKeyStatus(launcherActiveText + routeSuffix(route));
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
    std::vector<std::function<void()>> observers;
    for (const auto& [id, observer] : launcherActivationObservers_) {
        observers.push_back(observer);
    }
    for (const auto& observer : observers) {
        observer();
    }
}

void GlobalShortcutCoordinator::registerFeatureHotKey(FeatureHotKey feature) {
    if (areHotKeysSuspended_) {
        return;
    }
    const auto bound = binding(feature);
    const auto shortcut = bound.shortcut();
    if (feature == FeatureHotKey::clipboardHistory) {
        environment_.updateClipboardShortcut(shortcut ? shortcut->displayText() : std::string());
    }
    if (!shortcut) {
        bound.client.unregister();
        bound.publishStatus("Off");
        noteRegistration(bound.purpose, std::nullopt, true, std::nullopt);
        return;
    }
    const auto status =
        bound.client.registerHotKey(shortcut->keyCode, shortcut->modifiers, bound.id,
                                    weakFactory_.bind([feature](auto& self) { self.binding(feature).action(); }));
    const auto route = routeOf(bound.client);
    noteRegistration(bound.purpose, shortcut, status == 0, route);
    if (status == 0) {
        bound.publishStatus(shortcut->displayText() + " is active" + routeSuffix(route));
    } else {
        bound.publishStatus(shortcut->displayText() +
                            (route == HotKeyRoute::none ? unreachableSuffix : " is unavailable"));
    }
}

void GlobalShortcutCoordinator::noteRegistration(UnavailableHotKey::Purpose purpose,
                                                 const std::optional<KeyboardShortcutDescriptor>& shortcut, bool taken,
                                                 std::optional<HotKeyRoute> route) {
    // Without a route (Wayland) or where the desktop runs the launcher itself, no
    // program holds the key: the status text says what to do.
    const bool mayBeHeld = route != HotKeyRoute::none && route != HotKeyRoute::desktopShortcut;
    if (taken || !shortcut || !mayBeHeld) {
        reportedUnavailable_.erase(purpose);
        return;
    }
    const auto reported = reportedUnavailable_.find(purpose);
    if (reported != reportedUnavailable_.end() && reported->second == *shortcut) {
        return;
    }
    reportedUnavailable_[purpose] = *shortcut;
    environment_.reportUnavailable({purpose, *shortcut});
}

void GlobalShortcutCoordinator::configureHotCorner() {
    const auto configuration = environment_.hotCornerConfiguration();
    environment_.hotCornerMonitor.configure(
        configuration.isEnabled, configuration.corner, weakFactory_.bind([](auto& self) {
            if (self.environment_.isOnboardingComplete()) {
                self.environment_.activateHotCorner(self.environment_.hotCornerConfiguration().target);
            }
        }));
}

void GlobalShortcutCoordinator::installObservers() {
    const auto install = [this](std::optional<DefaultsObservationClient::Token>& token, std::function<void()> handler) {
        if (!token) {
            token = environment_.defaultsObservation.observeChanges(std::move(handler));
        }
    };
    install(hotCornerSettingsObserver_, weakFactory_.bind([](auto& self) { self.configureHotCorner(); }));
    install(clipboardHistorySettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(FeatureHotKey::clipboardHistory); }));
    install(confettiSettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(FeatureHotKey::confetti); }));
    install(callMuteSettingsObserver_,
            weakFactory_.bind([](auto& self) { self.registerFeatureHotKey(FeatureHotKey::callMute); }));
}

std::function<void()> GlobalShortcutCoordinator::observeLauncherActivation(std::function<void()> handler) {
    const auto id = nextObserverID_++;
    launcherActivationObservers_.emplace(id, std::move(handler));
    return weakFactory_.bind([id](auto& self) { self.launcherActivationObservers_.erase(id); });
}

} // namespace kestrovane
