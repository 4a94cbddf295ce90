#pragma once

#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneShared/Desktop/HotKeyHolder.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class ApplicationShortcutStatus;
class Clock;
struct FeaturePreferenceClients;
class MainExecutor;
class UserDefaultsStore;
class X11HotKeyGrabber;

// What the global gestures open; each closure may be empty when its feature is absent.
struct GlobalShortcutActions {
    std::function<void()> showLauncherHome;
    std::function<void(const LauncherPresentationRequest&)> activateLauncher;
    std::function<void()> showClipboardHistory;
    std::function<void()> showConfetti;
    std::function<void()> toggleCallMute;
    std::function<bool()> isOnboardingComplete;
    // A hot key another program holds; empty where nobody is told.
    std::function<void(const UnavailableHotKey&)> reportUnavailable;
    // A key told unavailable that was taken after all; empty where nobody is told.
    std::function<void(const UnavailableHotKey&)> reportTaken;
};

// Where each hot key's status text goes after the shortcut status object: the
// settings' snapshot. Each closure may be empty.
struct HotKeyStatusFollowers {
    std::function<void(const std::string&)> launcher;
    std::function<void(const std::string&)> clipboard;
    std::function<void(const std::string&)> confetti;
    std::function<void(const std::string&)> callMute;
};

// Stores the text in `status` through `setter` while `status` exists, then hands
// it to `follower` in any case.
[[nodiscard]] GlobalShortcutCoordinator::StatusSink
hotKeyStatusSink(const std::shared_ptr<ApplicationShortcutStatus>& status,
                 void (ApplicationShortcutStatus::*setter)(std::string),
                 std::function<void(const std::string&)> follower);

// Who holds a hot key that could not be taken, where a configuration tells: the
// desktop's written shortcuts for Ctrl+Space, the window manager's key bindings for
// every key. Reads files and the display; any thread.
[[nodiscard]] std::optional<HotKeyHolder> liveHotKeyHolder(const UnavailableHotKey& hotKey);

// The launcher request a hot-corner target asks for; a command without an id opens home.
[[nodiscard]] LauncherPresentationRequest hotCornerPresentationRequest(const HotCornerActivationTarget& target);

// The coordinator over live X11 key grabs (`grabber`, shared by the four keys; null
// where the session has none), the polled hot corner and the stored shortcut
// settings read through `preferenceClients`. Status texts go to `status` while it
// exists, then to `followers`. `main`, `clock` and `defaults` must outlive it.
[[nodiscard]] std::unique_ptr<GlobalShortcutCoordinator>
makeGlobalShortcutCoordinator(MainExecutor& main, const Clock& clock, UserDefaultsStore& defaults,
                              const FeaturePreferenceClients& preferenceClients,
                              const std::shared_ptr<X11HotKeyGrabber>& grabber,
                              const std::shared_ptr<ApplicationShortcutStatus>& status, GlobalShortcutActions actions,
                              HotKeyStatusFollowers followers = {});

} // namespace kestrovane
