#pragma once

#include "CallsFeature/CallMuteModel.hpp"
#include "KestrovaneComposition/Application/AppDependencies.hpp"
#include "KestrovaneComposition/Launcher/LauncherAssembly.hpp"
#include "KestrovaneComposition/Root/FeaturePreferenceClients.hpp"
#include "KestrovaneComposition/Root/MediaKeyForwardingAssembly.hpp"
#include "KestrovaneComposition/Root/SettingsAssembly.hpp"
#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneComposition/Shortcuts/UnavailableHotKeyNotice.hpp"
#include "KestrovaneComposition/Store/StoreAssembly.hpp"
#include "KestrovaneComposition/Windows/ApplicationWindowSurfaces.hpp"
#include "KestrovaneComposition/Windows/ShortcutSetupWindowAssembly.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "OnboardingFeature/OnboardingStateClient.hpp"
#include "Platform/Accessibility/AccessibilityWorker.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Platform/Camera/LoadedCameraCapture.hpp"
#include "Platform/Clipboard/LiveClipboardHistory.hpp"
#include "Platform/Files/QtFolderWatcher.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Setup/Onboarding/OnboardingWindowController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupWindowController.hpp"
#include "Platform/Setup/Settings/SettingsWindowController.hpp"
#include "Platform/Shell/Panel/LauncherPanelController.hpp"
#include "Platform/Shell/Panel/QtRuntimePromptClient.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "StoreFeature/StoreImportsFollower.hpp"

#include <memory>

namespace kestrovane {

// Every object of the running application, built once in dependency order and
// kept together by the application coordinator: the shared platform, the clipboard history, the store, the
// launcher, call mute, media-key forwarding, the hot-key status, the settings, the global shortcuts, the
// shortcut setup and the windows. Starts nothing.
struct ApplicationObjects final : ApplicationGraph {
    explicit ApplicationObjects(const ApplicationCoordinatorInputs& inputs);
    ApplicationObjects(const ApplicationObjects&) = delete;
    ApplicationObjects& operator=(const ApplicationObjects&) = delete;

    SharedPlatform shared;
    // Opens files, folders and addresses through the desktop for every consumer; a
    // failure that comes once its asker has moved on is told by the launcher.
    const OpenerWatch openers{.workspace = shared.workspace,
                              .main = shared.main,
                              .pool = shared.pool,
                              .tellLateFailure = [this](const std::string& subject, const std::string& reason) {
                                  launcher.tellFailure(subject, reason);
                              }};
    FeaturePreferenceClients preferences = FeaturePreferenceClients::live(shared.userDefaults);
    // Whether the first-run onboarding was finished or skipped; the shell's gate reads it.
    OnboardingStateClient onboardingState;
    // The players, their outputs and their artwork, over MPRIS and the sound server.
    MediaPlatformDependencies media;
    // The camera outlives the launcher's camera model.
    LoadedCameraCapture cameraCapture;
    // The application of the active window, as the clipboard history credits copies.
    ClipboardSourceApplicationClient clipboardSources = LiveClipboardHistory::sourceApplications();
    LiveClipboardHistory clipboardHistory;
    // The calendar as the settings see it, kept from the launcher's calendar platform.
    SettingsCalendarClient calendarSettings;
    // Asks the questions extensions ask, over the launcher panel.
    QtRuntimePromptClient runtimePrompts{shared.main, [this] { return panel.panel(); }};
    // Imported extensions, their runtimes and the store catalogue.
    StorePlatform store;
    // The calendar and location permissions, as the calendar's service and the location permission service answer.
    OnboardingPermissionsClient onboardingPermissions;
    LauncherAssembly launcher;
    // The accessibility bus's one thread and tree, for call mute and the shortcut setup.
    AccessibilityWorker accessibility;
    // Mutes Slack and Google Meet calls through the accessibility bus.
    CallMuteModel callMute;
    // The session's global key grabs; null without an X11 session.
    std::shared_ptr<X11HotKeyGrabber> hotKeyGrabber;
    MediaKeyForwardingAssembly mediaKeys;
    std::shared_ptr<ApplicationShortcutStatus> shortcutStatus = std::make_shared<ApplicationShortcutStatus>();
    SettingsAssembly settings;
    // Imports, removals and updates made by another process (the command line) reach
    // the store, and through it the settings and the launcher's commands.
    QtFolderWatcher importsWatcher{QtFolderWatcher::Reach::ownEntries};
    StoreImportsFollower importsFollower;
    // Tells the user once per start of a hot key another program holds.
    UnavailableHotKeyNotice hotKeyNotice;
    // Tells what a link of the application's scheme did not find.
    DeferredHeadsUp linkNotice{shared.main, DeferredHeadsUp::Display::live(shared.hud)};
    std::unique_ptr<GlobalShortcutCoordinator> shortcuts;
    ApplicationActivationCoordinator activation;
    LauncherPanelController panel;
    std::unique_ptr<OnboardingWindowController> onboarding;
    std::unique_ptr<SettingsWindowController> settingsWindow;
    ShortcutSetupAssembly shortcutSetup;
    ApplicationWindowSurfaces surfaces;
    WeakReferenceFactory<ApplicationObjects> weakFactory{*this};
};

} // namespace kestrovane
