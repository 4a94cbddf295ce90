#pragma once

#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "Platform/Launcher/CommandRunner.hpp"
#include "Platform/Launcher/LauncherInteractionPlatformFactory.hpp"
#include "Platform/LocalSources/LocalSourcesFactory.hpp"

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

// Everything the launcher is built from, filled once by the composition root.
// The executor, clock and pool must outlive the assembly built from it.
struct LauncherAssemblyDependencies {
    MainExecutor& main;
    const Clock& clock;
    WorkerPool& pool;

    // The local sources: installed applications, built-in system commands, files.
    LauncherApplicationIndexClient applications;
    LauncherSystemCommandClient systemCommands;
    LocalSourcesFactory::FileSearchDependencies fileSearch;

    // Timing, command usage and query history.
    LauncherInteractionPlatformDependencies interaction;

    // The desktop as commands and their outcomes reach it: workspace, clipboard,
    // heads-up display, confetti.
    LauncherPlatformActions platformActions;
    // Runs every command action that is not an extension's: applications, files,
    // addresses, processes, the terminal, the trash, the clipboard.
    CommandRunner::Run runRoutedAction;

    // What the application coordinator does for the launcher: Settings, Quit.
    LauncherApplicationActions applicationActions;
};

} // namespace kestrovane
