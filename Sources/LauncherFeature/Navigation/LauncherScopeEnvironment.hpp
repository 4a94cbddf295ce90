/*
 * Declares the struct that hands the launcher its connected scope objects, together with the
 * limits they are built with. A caller passes the executor, clock, provider and telemetry to
 * `make`, optionally with options, and receives the finished graph. The fields are shared
 * pointers, so copying the struct duplicates no scope state: both copies act on the same session
 * and event sink.
 */
#pragma once

#include "LauncherFeature/Navigation/LauncherClipboardScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherImportedScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherScheduleScopeWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEventSink.hpp"
#include "LauncherFeature/Navigation/LauncherScopeLifecycleCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"
#include "LauncherFeature/Navigation/LauncherStoreScopeWorkflow.hpp"

#include <memory>

namespace kestrovane {

class Clock;
class MainExecutor;

// The object graph of the command scopes, built once per launcher: one session,
// one event sink and one refresh workflow shared by the four scope workflows.
struct LauncherScopeEnvironment {
    // Each default is taken from the class that uses the value, so a change there carries over
    // here; a caller may override a single field and keep the rest.
    struct Options {
        int storePageLimit = LauncherScopeRefreshWorkflow::defaultStorePageLimit;
        double runtimePresentationRefreshInterval = LauncherRuntimePresentationObserver::defaultRefreshInterval;
        int scheduleLookaheadDays = LauncherScheduleScopeLoader::defaultLookaheadDays;
        int scheduleEventLimit = LauncherScheduleScopeLoader::defaultEventLimit;
    };

    std::shared_ptr<LauncherCommandScopeSession> session;
    std::shared_ptr<LauncherScopeEventSink> events;
    std::shared_ptr<LauncherScopeLifecycleCoordinator> lifecycle;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh;
    std::shared_ptr<LauncherImportedScopeWorkflow> imported;
    std::shared_ptr<LauncherStoreScopeWorkflow> store;
    std::shared_ptr<LauncherScheduleScopeWorkflow> schedule;
    std::shared_ptr<LauncherClipboardScopeWorkflow> clipboard;

    // `main` and `clock` must outlive the environment.
    [[nodiscard]] static LauncherScopeEnvironment make(MainExecutor& main, const Clock& clock,
                                                       const LauncherScopeProvider& provider,
                                                       const LauncherTelemetryClient& telemetry, Options options);
    // An overload rather than a default argument: `Options options = {}` would need the member
    // initializers of Options before the enclosing class is complete, whereas a member function
    // body is compiled once it is.
    [[nodiscard]] static LauncherScopeEnvironment make(MainExecutor& main, const Clock& clock,
                                                       const LauncherScopeProvider& provider,
                                                       const LauncherTelemetryClient& telemetry) {
        return make(main, clock, provider, telemetry, Options{});
    }
};

} // namespace kestrovane
