#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

struct DeepLinkNotFound;
struct LauncherPresentationRequest;
enum class SettingsPane;

// How a termination request is answered: quit at once, stay, or wait for the reply closure.
enum class ApplicationTerminateReply { now, cancel, later };

// The client records the application coordinator acts through. Every closure runs
// on the main thread.

struct ApplicationCommandLineClient {
    // True when a command-line mode took over the process.
    std::function<bool(const std::vector<std::string>& arguments)> runIfNeeded;
};

struct ApplicationServicesClient {
    std::function<void()> start;
    std::function<void()> stop;
    std::function<void()> toggleCallMute;
    // A later plain start handed over: the launcher hot key as the desktop delivers it.
    std::function<void()> activateLauncherFromStart;
    // After a `later` answer, `reply` confirms (true) or withdraws (false) the termination.
    std::function<ApplicationTerminateReply(OnceCallable<void(bool confirmed)> reply)> shouldTerminate;
};

struct ApplicationSurfaceClient {
    std::function<void()> showLauncher;
    std::function<void()> showLauncherHome;
    std::function<void(const LauncherPresentationRequest&)> activateLauncher;
    std::function<void(OnceCallable<void()> completion)> hideLauncher;
    std::function<void()> showClipboardHistory;
    std::function<void()> showSettings;
    // Settings at one of its built-in pages.
    std::function<void(SettingsPane)> showSettingsPane;
    std::function<void()> showOnboarding;
    std::function<void()> showShortcutSetup;
};

struct ApplicationSystemClient {
    std::function<bool()> isOnboardingComplete;
    std::function<void()> setAccessoryActivationPolicy;
    std::function<void()> captureClipboardSource;
    std::function<void()> requestTermination;
    // The desktop's activation token of a later start, for the window shown next.
    std::function<void(const std::string& token)> adoptActivationToken;
    // A link of the application's scheme named nothing: the log and the heads-up say what.
    std::function<void(const DeepLinkNotFound&)> tellLinkNotFound;
    // Runs `action` on the main thread once the delay has passed; a delay of 0 still
    // waits for a later turn of the main loop.
    std::function<void(double delaySeconds, std::function<void()> action)> schedule;
};

} // namespace kestrovane
