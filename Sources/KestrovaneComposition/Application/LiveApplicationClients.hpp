#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"
#include "KestrovaneComposition/Application/TerminationCoordinator.hpp"

#include <functional>

namespace kestrovane {

class MainExecutor;

// A long-lived service as the start and stop sequences see it.
struct ApplicationServiceSwitch {
    std::function<void()> start = {};
    std::function<void()> stop = {};
};

// What the services client drives. Any empty closure stands for a service this
// build does not have and is skipped.
struct ApplicationServicesParts {
    ApplicationServiceSwitch softwareUpdates = {}; // the settings model's update checks
    std::function<void()> cancelExtensionImport = {};
    std::function<void()> startStoreCoordinator = {};
    ApplicationServiceSwitch launcherModel = {};
    ApplicationServiceSwitch mediaKeyForwarding = {};
    // Owned by the termination coordinator the client makes.
    ClipboardHistoryLifecycleClient clipboardHistory = {};
    ApplicationServiceSwitch globalShortcuts = {};
    std::function<void()> closeShortcutSetup = {};
    std::function<void()> stopConfetti = {};
    std::function<void()> toggleCallMute = {};
    std::function<void()> activateLauncherFromStart = {};
    std::function<void()> cancelCallMute = {};
    std::function<void()> hideHUD = {};
};

struct ApplicationSystemParts {
    std::function<bool()> isOnboardingComplete;
    std::function<void()> setAccessoryActivationPolicy;
    // Hands the frontmost other application to the clipboard history; may be empty.
    std::function<void()> captureClipboardSource = {};
    std::function<void()> requestTermination;
    std::function<void(const std::string& token)> adoptActivationToken = {};
    // Shows the heads-up for a link that named nothing; the client logs it first.
    std::function<void(const DeepLinkNotFound&)> tellLinkNotFound = {};
};

// The running application's client records for the coordinator.
namespace LiveApplicationClients {

// Starts, in order: update checks, store, launcher, media keys, clipboard monitoring
// (once), global shortcuts. Stops, in order: shortcut setup window, update checks,
// extension import, clipboard monitoring, media keys, global shortcuts, confetti,
// call mute, heads-up display, launcher.
[[nodiscard]] ApplicationServicesClient services(ApplicationServicesParts parts);

// `schedule` posts to `main`, which must outlive the client.
[[nodiscard]] ApplicationSystemClient system(ApplicationSystemParts parts, MainExecutor& main);

// Command-line modes run in the program's entry before any application object
// exists and end the process there, so by the time the coordinator asks, any
// requested mode has already been served.
[[nodiscard]] ApplicationCommandLineClient commandLine();

} // namespace LiveApplicationClients
} // namespace kestrovane
