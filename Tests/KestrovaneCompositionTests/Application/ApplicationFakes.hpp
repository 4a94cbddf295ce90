/*
 * Supplies the coordinator tests with a complete set of clients that record instead of act.
 * Composing a coordinator fills inputs with the closures it hands out, and from then on calls in
 * either direction end up in the shared event list. Time moves only through the manual executor
 * and hides complete only through finishHides, so a test controls each later turn. The client
 * closures point back to this object, which must therefore stay in place and outlive the
 * coordinator.
 */
#pragma once

#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"
#include "SettingsFeature/Navigation/SettingsPane.hpp"
#include "Support/ManualExecutor.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// Client records that write what they are asked into one event list; hiding the
// launcher waits until the test finishes it, and scheduled work runs on a manual executor.
struct FakeApplication {
    FakeClock clock;
    // Bound to the clock above, which must be declared first.
    ManualExecutor main{clock};
    std::vector<std::string> events;
    bool onboardingComplete = true;
    bool commandLineTakesOver = false;
    std::vector<std::string> commandLineArguments;
    // The completions of hides requested but not yet finished, in order of request.
    std::vector<OnceCallable<void()>> pendingHides;
    // Empty until makeCoordinator runs, and replaced by each further call. A coordinator composed
    // with a test's own builder does not set it.
    std::optional<ApplicationCoordinatorInputs> inputs;
    // By default asks for time and drops the reply, so the request is never granted; tests replace
    // it to decide otherwise.
    std::function<ApplicationTerminateReply(OnceCallable<void(bool)>)> shouldTerminate = [this](auto) {
        events.push_back("shouldTerminate");
        return ApplicationTerminateReply::later;
    };
    // Shared with the dependencies, so a test can change the status after the coordinator has been
    // made.
    std::shared_ptr<ApplicationShortcutStatus> shortcutStatus = std::make_shared<ApplicationShortcutStatus>();

    AppDependencies dependencies() {
        // Makes a closure that owns a copy of its event name, so it can be called any number of
        // times.
        auto record = [this](std::string event) { return [this, event] { events.push_back(event); }; };
        return {
            .launcherModel = {.refreshIndex = record("refreshIndex"), .resetOnNextPresentation = record("resetNext")},
            .shortcutStatus = shortcutStatus,
            .hudAnchorSource = nullptr,
            .commandLine = {.runIfNeeded =
                                [this](const std::vector<std::string>& arguments) {
                                    commandLineArguments = arguments;
                                    return commandLineTakesOver;
                                }},
            .services = {.start = record("services.start"),
                         .stop = record("services.stop"),
                         .toggleCallMute = record("toggleCallMute"),
                         .activateLauncherFromStart = record("activateLauncherFromStart"),
                         .shouldTerminate = [this](auto reply) { return shouldTerminate(std::move(reply)); }},
            .surfaces = {
                .showLauncher = record("showLauncher"),
                .showLauncherHome = record("showLauncherHome"),
                .activateLauncher =
                    [this](const LauncherPresentationRequest& request) {
                        events.push_back(request.as<LauncherPresentationRequest::LastScreen>()
                                             ? "activateLauncher lastScreen"
                                             : "activateLauncher");
                    },
                .hideLauncher =
                    [this](OnceCallable<void()> completion) {
                        events.push_back("hideLauncher");
                        // Held back, not run, so a test can look at the state between the request
                        // and the end of the hide.
                        pendingHides.push_back(std::move(completion));
                    },
                .showClipboardHistory = record("showClipboardHistory"),
                .showSettings = record("showSettings"),
                .showSettingsPane =
                    [this](SettingsPane pane) { events.push_back("showSettingsPane " + std::string(name(pane))); },
                .showOnboarding = record("showOnboarding"),
                .showShortcutSetup = record("showShortcutSetup")},
            .system = {
                .isOnboardingComplete =
                    [this] {
                        // Recorded so that a test reading events directly can prove that no check
                        // took place; takeEvents leaves these entries out.
                        events.push_back("onboarding?");
                        return onboardingComplete;
                    },
                .setAccessoryActivationPolicy = record("accessoryPolicy"),
                .captureClipboardSource = record("captureClipboardSource"),
                .requestTermination = record("requestTermination"),
                .adoptActivationToken =
                    [this](const std::string& token) { events.push_back("adoptActivationToken " + token); },
                .tellLinkNotFound =
                    [this](const DeepLinkNotFound& missing) { events.push_back("tellLinkNotFound " + missing.title); },
                .schedule =
                    [this](double delay, std::function<void()> action) {
                        // The delay is in seconds as a floating-point number, while the executor
                        // is given whole nanoseconds: 0.5 becomes 500,000,000, and a fraction of a
                        // nanosecond is cut off.
                        main.postAfter(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(delay)),
                            std::move(action));
                    }},
            .deepLinkRouter = {},
        };
    }

    std::shared_ptr<ApplicationCoordinator> makeCoordinator() {
        return ApplicationCoordinator::compose(
            [this](ApplicationCoordinatorInputs handedInputs) {
                // Stored while compose is still running, so the inputs are ready as soon as
                // makeCoordinator returns.
                inputs = std::move(handedInputs);
                return dependencies();
            },
            clock);
    }

    // The events recorded since the last call, without the onboarding checks.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> taken;
        for (auto& event : events) {
            if (event != "onboarding?") {
                // The strings are moved out, which is fine because the list is cleared right after
                // the loop.
                taken.push_back(std::move(event));
            }
        }
        events.clear();
        return taken;
    }

    void finishHides() {
        // Takes the list before running anything. A completion that hides the launcher again adds
        // to the emptied list, which leaves this loop undisturbed and makes the new hide wait for
        // the next call.
        auto hides = std::move(pendingHides);
        pendingHides.clear();
        for (auto& hide : hides) {
            hide();
        }
    }
};

} // namespace kestrovane::test
