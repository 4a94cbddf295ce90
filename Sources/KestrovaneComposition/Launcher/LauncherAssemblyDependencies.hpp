#pragma once

#include "CalculatorFeature/CalculatorPreferences.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"
#include "CameraFeature/CameraClient.hpp"
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionPlatformFactory.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "MediaFeature/MediaClients.hpp"
#include "Platform/LocalSources/LocalSourcesFactory.hpp"
#include "TrackingFeature/TrackingClients.hpp"
#include "TranslationFeature/TranslationService.hpp"
#include "WeatherFeature/WeatherLookupClient.hpp"

namespace kestrovane {

class Clock;
class DesktopPasteboard;
class StoreCoordinator;
class DesktopWorkspace;
class MainExecutor;
class WorkerPool;

// Everything the launcher is built from, filled once by the composition root.
// The executor, clock, pool, workspace, clipboard and store must outlive the assembly.
struct LauncherAssemblyDependencies {
    MainExecutor& main;
    const Clock& clock;
    WorkerPool& pool;

    // The local sources: installed applications, built-in system commands, files.
    LauncherApplicationIndexClient applications;
    LauncherSystemCommandClient systemCommands;
    LocalSourcesFactory::FileSearchDependencies fileSearch;

    // Whether colour values are answered, read on every query.
    CalculatorPreferencesClient calculatorPreferences;
    // Weather queries, their cards and lookups.
    WeatherLookupClient weather;
    // Parcel numbers, their lookups and the saved parcels.
    TrackingClients tracking;
    // Reads translation queries and translates them, completing on the main executor.
    TranslationService translation;

    // Today's events and the schedule, and the preferred calendar application.
    LauncherCalendarClient calendar = LauncherCalendarClient::inert();
    CalendarPreferencesClient calendarPreferences{};
    // The clipboard history the Clipboard History scope lists and edits.
    LauncherClipboardHistoryClient clipboardHistory = LauncherClipboardHistoryClient::inert();

    // Timing, command usage and query history.
    LauncherInteractionPlatformDependencies interaction;

    // The desktop that runs commands: applications, files, addresses, the terminal
    // and previews; the clipboard; child processes. Trashing goes to the XDG trash.
    DesktopWorkspace& workspace;
    DesktopPasteboard& pasteboard;
    ProcessExecutor processes;
    // The desktop as outcomes and palette actions reach it: workspace, clipboard,
    // heads-up display, confetti.
    LauncherPlatformActions platformActions;

    // What the application coordinator does for the launcher: Settings, Quit.
    LauncherApplicationActions applicationActions;

    // The media players the now-playing suggestion reads and drives.
    MediaPlaybackClient mediaPlayback = MediaPlaybackClient::unavailable();
    MediaPlayerClient mediaPlayer = MediaPlayerClient::unavailable();

    // The camera the camera command previews.
    CameraClient camera;

    // What the extension runtimes add to a command: inline arguments, form values.
    LauncherExtensionInputClient extensionInput = LauncherExtensionInputClient::inert();
    // The extensions that ship their own executable: the index lists their commands,
    // the palette their actions (and stops them), Return runs them.
    LauncherNativeExtensionClient nativeExtensions = LauncherNativeExtensionClient::inert();
    // Imported extensions and the store: their scopes, index entries, import rows and palette actions.
    StoreCoordinator& store;
};

} // namespace kestrovane
