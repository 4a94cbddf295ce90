#pragma once

#include "KestrovaneComposition/Application/AppDependencies.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane::test {

// What the application coordinator hands the object graph, each doing nothing.
inline ApplicationCoordinatorInputs ignoredCoordinatorInputs() {
    return {
        .showSettings = [] {},
        .quit = [] {},
        .showClipboardHistory = [] {},
        .showLauncherHome = [] {},
        .activateLauncher = [](const LauncherPresentationRequest&) {},
        .showShortcutSetup = [] {},
        .hideLauncherAndWait = [](OnceCallable<void()> completion) { completion(); },
        .onboardingFinished = [](bool) {},
    };
}

} // namespace kestrovane::test
