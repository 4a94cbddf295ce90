/*
 * Constructs the application's objects and wires them together, without starting them. Helper
 * functions gather the dependency records for the launcher, its panel and translation, and the
 * constructor passes finished members on to those that need them. Members are built in the order
 * the header declares them, which the initializer list follows. Links that run against that order,
 * such as the store reaching the launcher or the shortcuts reaching the settings' model from a
 * callback, go through references and closures over this, so those must not be used until their
 * target exists.
 */
#include "KestrovaneComposition/Root/ApplicationObjects.hpp"

#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "KestrovaneComposition/Application/CallMuteHUDFeedback.hpp"
#include "KestrovaneComposition/Launcher/LauncherStoreAdapters.hpp"
#include "KestrovaneComposition/Root/GlobalShortcutsAssembly.hpp"
#include "KestrovaneComposition/Root/ServiceEndpointOverrides.hpp"
#include "KestrovaneComposition/Windows/OnboardingWindowAssembly.hpp"
#include "KestrovaneComposition/Windows/SettingsWindowAssembly.hpp"
#include "KestrovaneComposition/Windows/ShortcutSetupWindowAssembly.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionPlatformFactory.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Panel/LauncherPanelModelClient.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"
#include "LauncherFeature/Views/LauncherView.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinks.hpp"
#include "LauncherFeature/Views/Media/MediaArtworkImageProvider.hpp"
#include "Platform/Calendar/CalendarPlatformFactory.hpp"
#include "Platform/Calls/CallMuteService.hpp"
#include "Platform/Files/QtFolderWatcher.hpp"
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"
#include "Platform/LocalSources/LocalSourcesFactory.hpp"
#include "Platform/Location/GeoClueLocationManager.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Memory/FreedHeapRelease.hpp"
#include "Platform/Modules/LanguageBackendModule.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Setup/Onboarding/OnboardingPlatformFactory.hpp"
#include "Platform/Shell/Notifications/DesktopNotifications.hpp"
#include "Platform/Shell/Panel/LauncherPanelScreens.hpp"
#include "Platform/Shell/Panel/PanelAnimationClient.hpp"
#include "Platform/Store/NativeExtensions/NativeExtensionClientFactory.hpp"
#include "Platform/Tracking/TrackingPlatformFactory.hpp"
#include "Platform/Translation/TranslationPlatformFactory.hpp"
#include "Platform/Weather/WeatherPlatformFactory.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "WeatherFeature/LocationPermissionService.hpp"

#include <QCoreApplication>
#include <QQuickItem>

namespace kestrovane {
namespace {

// The desktop as outcomes and palette actions reach it.
LauncherPlatformActions platformActions(SharedPlatform& shared, const OpenerWatch& openers) {
    // Called twice, for the store and for the launcher, so two records act on the same HUD,
    // confetti and pasteboard. The closures hold the HUD and the confetti object by reference:
    // shared must outlive both records, and shared.confetti must already be set, since it is
    // dereferenced here and not when the confetti is shown.
    return LauncherPlatformEffectsFactory::live(
        [&hud = shared.hud](const KestrovaneHUDPresentation& presentation) { hud.show(presentation); },
        [&confetti = *shared.confetti] { confetti.present(); }, openers, shared.pasteboard);
}

// Assembles the translation service from the platform's clients, which run over the shared HTTP
// client and main thread. The base URL comes from the endpoint overrides and is read once, when
// the launcher's dependencies are built, so a later change to it does not reach this service.
TranslationService liveTranslationService(SharedPlatform& shared) {
    auto clients = TranslationPlatformFactory(ServiceEndpointOverrides::translationBaseURL())
                       .liveClients(shared.http, shared.main, LanguageBackendModule::live());
    // The source language and the translator are moved out of the local record, which is not read
    // again. The parser is default-built and takes nothing from the platform.
    return {
        .sourceLanguage = std::move(clients.sourceLanguage), .translator = std::move(clients.translator), .parser = {}};
}

// Returns the launcher's dependency record and also fills two of its arguments, calendarSettings
// and onboardingPermissions, from the calendar platform built here. Both are members declared
// before the launcher, so they exist when they are assigned. Declared after it, they would be
// written before their construction, and their own initialization would then discard the value.
// The settings and the onboarding window, built later, read them, so this call has to come first.
LauncherAssemblyDependencies launcherDependencies(SharedPlatform& shared, const OpenerWatch& openers,
                                                  const FeaturePreferenceClients& preferences,
                                                  const MediaPlatformDependencies& media, LoadedCameraCapture& camera,
                                                  ClipboardHistoryService& clipboardHistory,
                                                  SettingsCalendarClient& calendarSettings, StoreCoordinator& store,
                                                  const ApplicationCoordinatorInputs& inputs,
                                                  OnboardingPermissionsClient& onboardingPermissions) {
    // The location permission over GeoClue2 on the system bus, as the launcher's desktop entry.
    auto calendar =
        CalendarPlatformFactory::live(preferences.features.calendar, shared.pool, shared.main, openers,
                                      std::make_unique<LocationPermissionService>(
                                          shared.main, std::make_unique<GeoClueLocationManager>("kestrovane")));
    // One calendar platform is split four ways: the settings' client and the onboarding
    // permissions go to the caller here, and the launcher's client and the preferences go into the
    // record below. Building a second platform for one of them would give it a separate location
    // permission service. Each part is moved out once and must not be read from this local
    // afterwards.
    calendarSettings = std::move(calendar.settings);
    onboardingPermissions = std::move(calendar.onboardingPermissions);
    // The record draws on objects the graph goes on owning: the store, the clipboard history, the
    // camera and the shared platform have to outlive the launcher, which their earlier place in
    // the header ensures, as members are destroyed in reverse order. The media record is read and
    // not emptied, because the panel's view still takes its artwork client from it later.
    return {
        .main = shared.main,
        .clock = shared.clock,
        .pool = shared.pool,
        .applications =
            LauncherLocalSourceClients::applications(shared.pool, shared.main, std::make_shared<QtFolderWatcher>()),
        .systemCommands = LauncherLocalSourceClients::systemCommands(),
        .fileSearch = LocalSourcesFactory::fileSearch(preferences.features.fileSearch, shared.clock),
        .calculatorPreferences = preferences.features.calculator,
        .weather = WeatherPlatformFactory::makeClient(shared.http, shared.pool, shared.main, shared.clock,
                                                      ServiceEndpointOverrides::weather(), shared.userDefaults),
        .tracking =
            TrackingPlatformFactory::makeClients({.http = shared.http,
                                                  .workers = shared.pool,
                                                  .main = shared.main,
                                                  .clock = shared.clock,
                                                  .formOrigin = TrackingPlatformFactory::correoArgentinoFormOrigin()},
                                                 shared.userDefaults),
        .translation = liveTranslationService(shared),
        .calendar = std::move(calendar.launcher),
        .calendarPreferences = std::move(calendar.preferences),
        .clipboardHistory = LauncherClipboardHistoryClient::over(clipboardHistory, shared.clock),
        .interaction = LauncherInteractionPlatformFactory::live(shared.userDefaults, shared.clock,
                                                                LauncherTelemetryClient::live(shared.clock)),
        .workspace = shared.workspace,
        .pasteboard = shared.pasteboard,
        .processes = liveProcessExecutor(),
        .platformActions = platformActions(shared, openers),
        .applicationActions = {.showSettings = inputs.showSettings, .quit = inputs.quit},
        .mediaPlayback = media.playback,
        .mediaPlayer = media.player,
        .camera = camera.client(),
        .extensionInput = LauncherStoreAdapters::extensionInput(store),
        .nativeExtensions = NativeExtensionClientFactory::live(KestrovaneDirectories::live(), shared.storeFileSystem,
                                                               shared.main, shared.pool),
        .store = store,
    };
}

// Runs while the graph is still under construction, from the initializer of the panel itself. What
// it reads at once, namely the launcher, the shared platform, the activation coordinator and the
// hot-key grabber, is declared before the panel and therefore ready. A new field that reads the
// onboarding or one of the later windows directly would touch an object not yet built; it would
// have to be wrapped in a closure that looks it up when called, as makeLauncherView does.
LauncherPanelControllerDependencies panelDependencies(ApplicationObjects& objects) {
    // The timestamp closure holds its own shared pointer to the grabber, so it needs nothing from
    // the graph. Without an X11 session that pointer is null and the closure answers nullopt,
    // which means no key press time is known.
    return {
        .store = LauncherPanelModelClient::live(objects.launcher.model()),
        .makeLauncherView =
            [&objects](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                       std::function<void()> completed) {
                // Both installs come before the view is made, so the engine has the link handler
                // and the artwork provider by the time the scene can ask for them. The inner
                // callback copies the address, since the opener may answer after the handler has
                // returned and its reference has ended. An empty failure means the link opened,
                // and nothing is told.
                auto& shared = objects.shared;
                // Document links open through the desktop; the panel says why one did not.
                LauncherMarkdownLinks::install(platformQmlEngine(), [&objects](const std::string& address) {
                    objects.openers.open(address, [&objects, address](std::optional<AsyncFailure> failure) {
                        if (failure) {
                            objects.launcher.tellFailure(address, failure->message());
                        }
                    });
                });
                // The now-playing artwork is read by the players' artwork client, never by the engine.
                MediaArtworkImageProvider::install(platformQmlEngine(),
                                                   {objects.media.artworkData, shared.pool, shared.main});
                // The two bridges are passed as plain pointers and stay the property of the
                // caller, so they must outlive the view. The user's calendar is fetched once, as
                // the view is made, while the date formatter asks the clock again on each call.
                // The completion callback is moved in, so this closure cannot use it afterwards.
                return LauncherView::make({
                    .engine = platformQmlEngine(),
                    .model = objects.launcher.sceneModel(),
                    .results = objects.launcher.searchResults(),
                    .main = shared.main,
                    .iconClient = shared.icons,
                    .hostApplicationPath = QCoreApplication::applicationDirPath().toStdString(),
                    .keyBridge = &keys,
                    .lifecycleBridge = &lifecycle,
                    .onCommandCompleted = std::move(completed),
                    .accessoryDates = LauncherAccessoryDateFormatter(
                        LocalCalendar::currentForUser(), [&clock = shared.clock] { return clock.wallNow(); }),
                    .schedule = LauncherContextSuggestion::current(shared.clock),
                    .camera = LauncherSceneCamera{objects.launcher.cameraModel(), objects.launcher.cameraCoordinator()},
                });
            },
        .hud = objects.shared.hud,
        .activationCoordinator = objects.activation,
        .placementPolicy = {},
        .defaults = objects.shared.userDefaults,
        .main = objects.shared.main,
        .clock = objects.shared.clock,
        .screens = LauncherPanelScreenClient::live(),
        .animations = PanelAnimationClient::live(),
        // A panel opened by the hot key takes the focus with the key press's time.
        .activationTimestamp =
            [grabber = objects.hotKeyGrabber] { return grabber ? grabber->pressTimeBeingHandled() : std::nullopt; },
        // The views' script objects first: what they held is freed with them, then returned.
        .releaseFreedMemory =
            [] {
                // In the other order the heap would be returned before the collection had added to
                // it, and that memory would wait for the next call.
                platformQmlEngine().collectGarbage();
                releaseFreedHeapMemory();
            },
    };
}

} // namespace

// The header's declaration order decides construction here, so moving a member there can break
// this list even if nothing here changes. For example, the shortcuts need the grabber and the
// shortcut status at once, and the shortcut setup dereferences the shortcuts, so the order has to
// be grabber, shortcuts, setup. The store is handed the panel long before the panel is built and
// may keep the reference but not use it yet. The weak factory is declared last and so is destroyed
// first, ahead of the objects its closures reach.
ApplicationObjects::ApplicationObjects(const ApplicationCoordinatorInputs& inputs)
    : onboardingState(OnboardingPlatformFactory::stateClient(shared.userDefaults)),
      media(MediaPlatformFactory::live(shared.main, shared.clock, shared.userDefaults, shared.workspace, shared.http,
                                       shared.pool)),
      cameraCapture(shared.main, shared.clock),
      clipboardHistory(preferences.features.clipboard, shared.http, clipboardSources, shared.main, shared.clock,
                       shared.pool,
                       {.onFailure = shared.keptFileNotice.reporter("Clipboard history"),
                        .onSetAside = shared.keptFileNotice.setAsideReporter("Clipboard history")}),
      store(makeLauncherStorePlatform(shared, openers, platformActions(shared, openers), runtimePrompts, panel,
                                      {.importedCommandsChanged = [this] { launcher.model().reloadCatalogCommands(); },
                                       .showExtensionSettings =
                                           [this, showSettings = inputs.showSettings](
                                               const std::string& importID, const std::optional<std::string>& command) {
                                               // The page is requested before the window is shown,
                                               // so the settings can open on it. With an import ID
                                               // and no command, the request names the extension
                                               // and leaves commandPreferences empty; with a
                                               // command, it carries that command too.
                                               settings.model().requestPage(SettingsExtensionPage{
                                                   .extensionID = importID, .commandPreferences = command});
                                               // This is the closure's own copy. The inputs belong
                                               // to the caller of the constructor and may be gone
                                               // when an extension asks for its settings.
                                               showSettings();
                                           }})),
      launcher(launcherDependencies(shared, openers, preferences, media, cameraCapture, clipboardHistory.service(),
                                    calendarSettings, *store.coordinator, inputs, onboardingPermissions)),
      callMute(CallMuteService::client(CallMuteService::live(shared.main, accessibility)),
               CallMuteHUDFeedback::live(shared.hud)),
      hotKeyGrabber(X11HotKeyGrabber::connect(shared.main)),
      mediaKeys(shared, preferences.features.media, hotKeyGrabber),
      // The settings save through the same preference clients the features read.
      settings({
          .shared = shared,
          .preferences = preferences,
          .calendar = calendarSettings,
          .launcher = launcher.model(),
          .mediaKeys = mediaKeys,
          .shortcutStatus = shortcutStatus,
          .store = *store.coordinator,
          .resetOnboarding = onboardingState.reset,
          .showShortcutSetup = inputs.showShortcutSetup,
          .settingsWindow = [this] { return settingsWindow ? settingsWindow->window() : nullptr; },
      }),
      importsFollower(importsWatcher, shared.main, store.importsRoot,
                      [this] {
                          // The store reads the imports folder again first, because the launcher's
                          // imported commands come from the store. Reloading the launcher first
                          // would rebuild its commands from the old set.
                          store.coordinator->reloadImportedExtensions();
                          // The same reload the store asks for through importedCommandsChanged.
                          // Both closures find the launcher through this when they run, which lets
                          // the store be built before the launcher.
                          launcher.model().reloadCatalogCommands();
                      }),
      hotKeyNotice(shared.main, shared.pool,
                   {
                       .holder = liveHotKeyHolder,
                       .notify = [notifications = std::make_shared<const DesktopNotifications>()](
                                     const std::string& summary,
                                     const std::string& body) { return notifications->notify(summary, body); },
                       .headsUp = DeferredHeadsUp::Display::live(shared.hud),
                       .isSettingUpLauncherKey = [this] { return shortcutSetup.window().window() != nullptr; },
                   }),
      shortcuts(makeGlobalShortcutCoordinator(
          shared.main, shared.clock, shared.userDefaults, preferences, hotKeyGrabber, shortcutStatus,
          {
              .showLauncherHome = inputs.showLauncherHome,
              .activateLauncher = inputs.activateLauncher,
              .showClipboardHistory = inputs.showClipboardHistory,
              .showConfetti = [&confetti = *shared.confetti] { confetti.present(); },
              .toggleCallMute = [this] { callMute.toggle(); },
              .isOnboardingComplete = onboardingState.isCompleted,
              .reportUnavailable = [this](const UnavailableHotKey& hotKey) { hotKeyNotice.report(hotKey); },
              .reportTaken = [this](const UnavailableHotKey& hotKey) { hotKeyNotice.reportTaken(hotKey); },
          },
          {
              .launcher = [this](const std::string& text) { settings.model().updateHotKeyStatus(text); },
              .clipboard = [this](const std::string& text) { settings.model().updateClipboardHotKeyStatus(text); },
              .confetti = [this](const std::string& text) { settings.model().updateConfettiHotKeyStatus(text); },
              .callMute = [this](const std::string& text) { settings.model().updateCallMuteHotKeyStatus(text); },
          })),
      activation(ApplicationActivationClient::live(), ApplicationWindowPresentationClient::live(shared.main)),
      panel(panelDependencies(*this)),
      onboarding(makeOnboardingWindowController(
          shared, activation, onboardingState, onboardingPermissions, [this] { launcher.model().refreshIndex(); },
          inputs.onboardingFinished, [this] { surfaces.client.showShortcutSetup(); })),
      settingsWindow(
          makeSettingsWindowController(activation, settings.model(), shared.icons,
                                       [this](bool isRecording) { shortcuts->setHotKeysSuspended(isRecording); })),
      shortcutSetup({.grabber = hotKeyGrabber,
                     .pool = shared.pool,
                     .main = shared.main,
                     .accessibility = accessibility,
                     .shortcuts = *shortcuts,
                     .confetti = *shared.confetti,
                     .activation = activation}),
      surfaces(ApplicationWindowSurfacesFactory::live(panel, *onboarding, *settingsWindow, settings.model(),
                                                      shortcutSetup.window())) {}

} // namespace kestrovane
