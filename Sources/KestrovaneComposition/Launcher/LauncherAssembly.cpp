/*
 * Builds the launcher's object graph and owns it. LauncherAssembly keeps its objects in one
 * heap-allocated Parts, whose members are created in declaration order from the dependencies; the
 * helper functions before it build the catalog, the action resolvers, the scope provider and the
 * execution session. Members are handed the same sessions, such as destinations, status and
 * feedback, and callbacks that reach a later member capture `this` and may run only after
 * construction. Commands go through the orchestrator's execution session to the native extension
 * client, the desktop runner or the imported scope.
 */
#include "KestrovaneComposition/Launcher/LauncherAssembly.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"
#include "KestrovaneComposition/Launcher/ImageFilePNG.hpp"
#include "KestrovaneComposition/Launcher/LauncherStoreAdapters.hpp"
#include "KestrovaneComposition/Launcher/LauncherSystemMenuActionCatalog.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorAnswers.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarActions.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarPresentationPolicy.hpp"
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardCommandMapper.hpp"
#include "LauncherFeature/Interaction/LauncherActionFactory.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandExecutionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherPresentationNavigationCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherScopePresentationReducer.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"
#include "LauncherFeature/Media/LauncherMediaInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEnvironment.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Scene/LauncherFailureDocumentPresentation.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Store/LauncherStoreActions.hpp"
#include "LauncherFeature/Store/LauncherStoreImportAnswers.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingCoordinator.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingInteractionHandler.hpp"
#include "LauncherFeature/Translation/LauncherTranslationCommandMapper.hpp"
#include "LauncherFeature/Translation/LauncherTranslationInlineAnswers.hpp"
#include "LauncherFeature/Weather/LauncherWeatherCoordinator.hpp"
#include "Platform/Files/XdgTrash.hpp"
#include "Platform/Launcher/CommandRunner.hpp"
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"
#include "StoreFeature/StoreCoordinator.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

namespace kestrovane {

namespace {

constexpr auto initialStatus = "Indexing calendar, apps, system and extensions...";
// The most translation states kept.
constexpr std::size_t translationCacheLimit = 48;
// The shutter stays this long after the camera's first frame, as long as it takes to open.
constexpr std::chrono::milliseconds cameraRevealDelay{340};

// Moves the service into one shared object because two callbacks need it: one turns query text
// into a translation request, the other translates. The shared pointer keeps the service alive for
// as long as either callback exists, after this function has returned.
std::unique_ptr<LauncherTranslationInlineAnswers> makeTranslationAnswers(TranslationService service) {
    const auto shared = std::make_shared<const TranslationService>(std::move(service));
    return std::make_unique<LauncherTranslationInlineAnswers>(
        [shared](std::string_view query) { return shared->request(query); }, translationCacheLimit,
        [shared](const TranslationQuery& query, const CancellationToken& token,
                 TranslationClient::Completion completion) { shared->translate(query, token, std::move(completion)); });
}

// Every kind of inline answer, in the order their answers lead the list. `tracking` is
// set to the parcel tracking answers, which the list owns and the saved-parcel flows
// read and change too.
LauncherDynamicCommandCoordinator::Providers inlineAnswerProviders(const LauncherAssemblyDependencies& dependencies,
                                                                   LauncherTrackingCoordinator*& tracking) {
    auto parcels = LauncherTrackingCoordinator::make(
        dependencies.tracking, LauncherModuleDefaults::inlineAnswerCacheLimit, dependencies.main, dependencies.clock,
        TrackingSession::Seconds(LauncherModuleDefaults::savedTrackingRefreshIntervalSeconds));
    // Taken before the unique_ptr moves into `providers` below. Moving the owner leaves the object
    // where it is, so this pointer holds for as long as the list keeps the parcel answers, and
    // dangles after that.
    tracking = parcels.get();
    LauncherDynamicCommandCoordinator::Providers providers;
    // The order of these pushes is the order of the answers: translation leads, then calculator,
    // weather, parcels and store imports. Moving a line changes what the user sees first.
    providers.push_back(makeTranslationAnswers(dependencies.translation));
    providers.push_back(
        std::make_unique<LauncherCalculatorAnswers>(dependencies.calculatorPreferences, dependencies.clock));
    providers.push_back(std::make_unique<LauncherWeatherCoordinator>(
        dependencies.weather, [logger = Logger("Weather")](std::string_view line) { logger.info(line); },
        dependencies.clock));
    providers.push_back(std::move(parcels));
    providers.push_back(std::make_unique<LauncherStoreImportAnswers>(dependencies.store));
    return providers;
}

// `tracking` is set as `inlineAnswerProviders` sets it.
LauncherCommandCatalogSession makeCatalog(const LauncherAssemblyDependencies& dependencies,
                                          const LauncherNativeExtensionClient& nativeExtensions,
                                          LauncherTrackingCoordinator*& tracking) {
    const auto& telemetry = dependencies.interaction.telemetry;
    // The search session owns two pipelines, one for file search over the local sources and one
    // for the visible commands. Both get the same telemetry as the index session below.
    auto search = std::make_unique<LauncherSearchSession>(LauncherSearchSession::Dependencies{
        .main = dependencies.main,
        .clock = dependencies.clock,
        .fileSearchPipeline = std::make_unique<LauncherFileSearchPipeline>(
            dependencies.main,
            LauncherLocalSourceClients::fileSearch(dependencies.pool, dependencies.main, dependencies.fileSearch),
            telemetry),
        .visibleCommandsPipeline =
            std::make_unique<LauncherVisibleCommandsPipeline>(dependencies.main, dependencies.pool, telemetry),
        .telemetry = telemetry,
        .usage = dependencies.interaction.usage,
        .pinnedEvent = LauncherCalendarPresentationPolicy::pinnedEvent,
    });
    // The index gathers commands from applications, native extensions, the store and the system,
    // with the calendar client beside them. Two of the loaders capture the store by reference, so
    // it must outlive the session.
    auto index = std::make_unique<LauncherIndexSession>(LauncherIndexSession::Dependencies{
        .main = dependencies.main,
        .clock = dependencies.clock,
        .indexCoordinator = {
            .loadAppCommands = dependencies.applications.loadCommands,
            .loadExtensionCommands = nativeExtensions.loadCommands,
            .loadStoreExtensions =
                [&store = dependencies.store] { return LauncherStoreAdapters::loadStoreExtensions(store); },
            .loadStoreCommands =
                [&store = dependencies.store](const StoreInstalledExtensions& extensions) {
                    return LauncherStoreAdapters::loadStoreCommands(store, extensions);
                },
            .loadSystemCommands = dependencies.systemCommands.loadCommands,
        },
        .calendarClient = dependencies.calendar,
        .telemetry = telemetry,
        .observeApplicationChanges = dependencies.applications.observeChanges,
    });
    // Building the providers is what sets `tracking`, so the caller can use the pointer once this
    // function has returned.
    auto dynamic = std::make_unique<LauncherDynamicCommandCoordinator>(inlineAnswerProviders(dependencies, tracking));
    return LauncherCommandCatalogSession(LauncherCommandCatalogSession::Dependencies{
        .search = std::move(search),
        .index = std::move(index),
        .dynamic = std::move(dynamic),
        .isFileSearchEnabled = [preferences =
                                    dependencies.fileSearch.preferences] { return preferences.load().isEnabled; },
    });
}

// Whether an imported command opens natively is the scope provider's question.
LauncherActionFactory::FeatureResolvers featureResolvers(const LauncherTrackingCoordinator& tracking,
                                                         const CalendarPreferencesClient& calendarPreferences,
                                                         const LauncherScopeProvider& scopes) {
    LauncherActionFactory::FeatureResolvers resolvers;
    // Copies the scope provider's check into the closure, so the resolver does not depend on
    // `scopes` staying alive.
    resolvers.storeDefaultActions = [canOpenNatively = scopes.canOpenNativeView](const LauncherCommand& command,
                                                                                 const std::optional<std::string>&) {
        return LauncherStoreActions::defaultActions(command, canOpenNatively);
    };
    resolvers.importFromClipboardAction = LauncherStoreActions::importFromClipboardAction;
    resolvers.scheduleDefaultAction = LauncherCalendarActions::scheduleDefaultAction;
    // The colour actions serve the calculator's colour answers as well as copied colours.
    resolvers.openHistoryAction = LauncherClipboardCommandMapper::openHistoryAction;
    resolvers.colorDefaultAction = LauncherClipboardCommandMapper::colorDefaultAction;
    resolvers.clipboardCopyAction = LauncherClipboardCommandMapper::copyAction;
    resolvers.colorActions = LauncherClipboardCommandMapper::colorActions;
    resolvers.clipboardRemoveAction = LauncherClipboardCommandMapper::removeAction;
    resolvers.calendarDefaultAction = LauncherCalendarActions::defaultAction;
    // The default calendar app is looked up when the actions are asked for and is not fixed at
    // assembly time. The inner lambda refers to the copy of the client that the outer one holds.
    resolvers.calendarContextualActions = [calendarPreferences](const LauncherCommand& command) {
        return LauncherCalendarActions::contextualActions(
            command, [&calendarPreferences] { return calendarPreferences.load().defaultCalendarAppBundleID; });
    };
    resolvers.copyTranslationAction = LauncherTranslationCommandMapper::copyTranslationAction;
    resolvers.trackingDefaultActions = [](const LauncherCommand& command,
                                          const std::optional<std::string>& openedTrackingNumber) {
        return LauncherTrackingCommandMapper::defaultActions(command, openedTrackingNumber,
                                                             TrackingNumberParser::trackingPageURL);
    };
    // The parcel is looked up when the actions are wanted, so they reflect what is saved at that
    // moment. The tracking answers are captured by reference and must outlive the resolver; in
    // Parts they do, because the catalog is declared before the action factory.
    resolvers.trackingContextualActions = [&tracking](const LauncherCommand& command) {
        return LauncherTrackingCommandMapper::contextualActions(
            command, [&tracking](std::string_view number) { return tracking.packageForTrackingNumber(number); },
            TrackingNumberParser::trackingPageURL);
    };
    resolvers.fileDefaultActions = LauncherFileSearchResultMapper::defaultActions;
    resolvers.fileContextualActions = [home = PathResolver::homeDirectory()](const LauncherCommand& command) {
        return LauncherFileSearchResultMapper::contextualActions(command, home);
    };
    return resolvers;
}

// The store, imported and runtime scopes go to the store; the schedule scope lists
// the calendar's upcoming events; the clipboard scope the clipboard history.
LauncherScopeProvider scopeProvider(StoreCoordinator& store, const LauncherCalendarClient& calendar,
                                    const LauncherClipboardHistoryClient& clipboard) {
    // Starts from the inert provider, so a source that nothing below sets keeps its default.
    // addStore runs before the clipboard and schedule fields are assigned, so these assignments
    // have the last word if both touch the same field.
    auto provider = LauncherScopeProvider::inert();
    LauncherStoreAdapters::addStore(provider, store);
    provider.clipboardCommands = clipboard.commands;
    provider.clearClipboard = clipboard.clear;
    provider.enforceClipboardRetention = clipboard.enforceRetentionPolicy;
    provider.removeClipboardItem = clipboard.remove;
    provider.observeClipboardChanges = clipboard.observeChanges;
    provider.scheduleCommands =
        [load = calendar.loadUpcomingCommands](WallTime start, int days, int limit, CancellationToken token,
                                               OnceCallable<void(std::vector<LauncherCommand>)> completion) {
            load(start, days, limit, token, std::move(completion));
        };
    return provider;
}

// Native extension commands run in their own client; every other action on the
// desktop. A runtime request goes through the imported scope, whose errors become
// failure outcomes.
std::unique_ptr<LauncherAsyncExecutionSession>
makeExecutionSession(const CommandRunner& runner, const LauncherNativeExtensionClient& nativeExtensions,
                     std::shared_ptr<LauncherImportedScopeWorkflow> importedScope) {
    // Copied into the first callback below, so the routing lives as long as the session and not
    // just as long as this call.
    const LauncherCommandExecutionCoordinator execution{
        .runExtensionCommand = nativeExtensions.run,
        .runRoutedAction = runner.live(),
    };
    // The session gets two callbacks: the first executes command actions, the second runs runtime
    // requests. `importedScope` moves into the second, which keeps the workflow alive for as long
    // as the callback exists.
    return std::make_unique<LauncherAsyncExecutionSession>(
        [execution](const CommandAction& action, const CancellationToken& token,
                    LauncherAsyncExecutionSession::OutcomeCompletion completion) {
            execution.execute(action, token, std::move(completion));
        },
        [importedScope =
             std::move(importedScope)](const ExtensionRuntimeRequest& request, const CancellationToken&,
                                       OnceCallable<void(std::optional<LauncherExecutionOutcome>)> completion) {
            // The completion moves into the answer callback, which has to be mutable to call it.
            // Exactly one of the three branches below runs, so the completion is called once per
            // answer.
            importedScope->run(request, [completion = std::move(completion)](
                                            AsyncResult<std::optional<ExtensionRuntimeResult>> answer) mutable {
                if (answer.failed()) {
                    completion(LauncherExecutionOutcome::failed(answer.failure()));
                } else if (answer.value()) {
                    completion(LauncherExecutionOutcome::fromExtensionRuntimeResult(*answer.value()));
                } else {
                    // An answer can succeed and still carry no result, because its value is itself
                    // optional. That case completes without an outcome and is not turned into a
                    // failure.
                    completion(std::nullopt);
                }
            });
        });
}

// The closures copy the environment's pointers and not the reference to `scopes`, so they stay
// usable after this call has returned. Opening the imported scope, the store or the schedule, and
// importing an extension, take a callback for their end; opening the clipboard history and
// stopping the refresh take none.
LauncherExecutionOrchestrator::ScopeWorkflows scopeWorkflows(const LauncherScopeEnvironment& scopes) {
    return {
        .openImportedScope =
            [imported = scopes.imported](std::string title, const StoreExtensionCommandRequest& request,
                                         std::optional<LauncherCommand> contextCommand,
                                         LauncherImportedScopeWorkflow::OpenReply reply) {
                imported->open(std::move(title), request, std::move(contextCommand), std::move(reply));
            },
        .openStore = [store =
                          scopes.store](const LauncherCommand& contextCommand,
                                        OnceCallable<void()> done) { store->open(contextCommand, std::move(done)); },
        .importExtension =
            [store = scopes.store](const ExtensionImportRequest& request, std::optional<LauncherCommand> contextCommand,
                                   OnceCallable<void()> done) {
                store->importExtension(request, std::move(contextCommand), std::move(done));
            },
        .openSchedule =
            [schedule = scopes.schedule](const LauncherCommand& contextCommand, OnceCallable<void()> done) {
                schedule->open(contextCommand, std::move(done));
            },
        .openClipboardHistory =
            [clipboard = scopes.clipboard](const LauncherCommand& contextCommand) { clipboard->open(contextCommand); },
        .stopScopeAutoRefresh = [refresh = scopes.refresh] { refresh->stopAutoRefresh(); },
    };
}

} // namespace

// Members are constructed in the order declared here and destroyed in reverse, whatever the order
// of the constructor's list, so a member that reads another while being built has to stand below
// it. Closures that capture `this` may name later members but must not run before those exist.
// They also tie the object to its address, so it must not be moved or copied.
struct LauncherAssembly::Parts {
    explicit Parts(LauncherAssemblyDependencies givenDependencies);

    // Gives a new coordinator at each call, over the same two clients; the orchestrator and the
    // command flow get one each. It is called while later members do not exist yet, so it must
    // read nothing but `dependencies`.
    [[nodiscard]] LauncherExecutionEffectCoordinator effects() const {
        return {dependencies.applicationActions, dependencies.platformActions};
    }
    [[nodiscard]] LauncherCommandFlowCoordinator::Collaborators flowCollaborators();
    // The command flow is built after the runner whose openers call this, so a call during
    // construction could reach an object that does not exist yet.
    void tellFailure(const std::string& subject, const std::string& reason) {
        commandFlow.tellFailure(subject, reason);
    }

    // Stands first because the initializers below read it, and is therefore destroyed last.
    LauncherAssemblyDependencies dependencies;
    const LauncherExtensionInputClient extensionInput = dependencies.extensionInput;
    const LauncherNativeExtensionClient nativeExtensions = dependencies.nativeExtensions;

    // The process's one media coordinator; the launcher reaches it through `media`.
    LauncherMediaInteractionCoordinator mediaCoordinator{
        std::make_unique<LauncherMediaPlaybackCoordinator>(LauncherMediaPlaybackCoordinator::Dependencies{
            .playback = dependencies.mediaPlayback,
            .player = dependencies.mediaPlayer,
            .main = dependencies.main,
            .clock = dependencies.clock,
            .disappearanceGrace = LauncherModuleDefaults::mediaPlaybackTimingSeconds,
        }),
        [&main = dependencies.main](std::function<void()> work) { main.post(std::move(work)); }};
    const LauncherMediaInteraction media = mediaCoordinator.interaction();

    LauncherCommandSelectionSession selection;
    LauncherTransientMenuSession transientMenus{LauncherSystemMenuActionCatalog::actions()};
    LauncherInlineArgumentSession inlineArguments;
    // Its timers run on the main executor, which is how it waits.
    LauncherExecutionFeedbackSession feedback{dependencies.main};
    // Shared by the camera coordinator, both presentation reducers, the command flow, the tracking
    // handler, the navigation and the model, so it has to stand above them all.
    LauncherDestinationSession destinations;
    // The process's one camera model and the coordinator that shows it over the destinations.
    CameraModel cameraModel{dependencies.camera, dependencies.main, cameraRevealDelay};
    // Needs both the camera model and the destinations, hence its place after them. What `camera`
    // holds is then passed on: perform to the command flow, deactivate to the navigation, the
    // whole to the model and the scene.
    LauncherCameraInteractionCoordinator cameraCoordinator{cameraModel, destinations};
    const LauncherCameraInteraction camera = cameraCoordinator.interaction();
    LauncherStatusSession status{initialStatus};
    // Kept as a member because three later steps read it: making the scopes, the action factory's
    // native-view check and the command flow's holdRuntime.
    const LauncherScopeProvider scopeSources =
        scopeProvider(dependencies.store, dependencies.calendar, dependencies.clipboardHistory);
    LauncherScopeEnvironment scopes = LauncherScopeEnvironment::make(dependencies.main, dependencies.clock,
                                                                     scopeSources, dependencies.interaction.telemetry);
    const CommandRunner runner{
        .workspace = dependencies.workspace,
        .pasteboard = dependencies.pasteboard,
        .moveToTrash = XdgTrash::moveToTrash,
        .emptyTrash = XdgTrash::emptyTrash,
        .imagePNG = ImageFilePNG::read,
        .processes = dependencies.processes,
        .main = dependencies.main,
        .pool = dependencies.pool,
        // An opener that fails once its run has answered is told as the launcher
        // tells every failure outside a run.
        .openers = {.workspace = dependencies.workspace,
                    .main = dependencies.main,
                    .pool = dependencies.pool,
                    .tellLateFailure = [this](const std::string& subject,
                                              const std::string& reason) { tellFailure(subject, reason); }},
    };
    // Does not own the answers; the catalog's inline answers do. It has to stand above `catalog`,
    // whose initializer fills it in: declared below, it would be set to nullptr after makeCatalog
    // had written the pointer.
    LauncherTrackingCoordinator* tracking = nullptr;
    LauncherCommandCatalogSession catalog = makeCatalog(dependencies, nativeExtensions, tracking);
    // Dereferences `tracking`, so it has to come after `catalog`. The same order destroys the
    // factory before the answers its resolvers refer to.
    LauncherActionFactory actionFactory{featureResolvers(*tracking, dependencies.calendarPreferences, scopeSources)};
    LauncherActionPaletteCoordinator actionPalette;
    // The save, rename, remove and open-details flows, over the tracking answers' saved parcels.
    const LauncherTrackingInteractionCoordinator trackingInteraction{{
        .request = [this](std::string_view number) { return tracking->requestForTrackingNumber(number); },
        .packageByID = [this](std::string_view id) { return tracking->savedPackageByID(id); },
        .packageByNumber = [this](std::string_view number) { return tracking->packageForTrackingNumber(number); },
        .command = [this](const SavedTrackingPackage& package) { return tracking->packageCommand(package); },
        .save = [this](std::string_view number,
                       const std::optional<std::string>& name) { return tracking->save(number, name); },
        .rename = [this](std::string_view id, std::string_view name) { return tracking->rename(id, name); },
        .remove = [this](std::string_view id) { return tracking->remove(id); },
    }};
    // Built in the constructor's list, but still at this place in the order: after catalog,
    // selection and scopes, which it uses, and before the model, which takes it.
    LauncherSearchInteractionCoordinator search;
    // Joins the execution session, the scope workflows and the effects. It precedes the command
    // flow, which is given it, and the navigation, which cancels its runtime tasks.
    LauncherExecutionOrchestrator orchestrator;
    LauncherScopePresentationReducer scopePresentation{destinations, status, feedback,
                                                       LauncherFailureDocumentPresentation::storeCatalogFailed};
    LauncherStoreImportPresentationReducer importPresentation{destinations, status};
    // Takes the orchestrator, feedback, destinations and status built above. The tracking handler
    // and the navigation come after it because both are given its event sink, so the flow reaches
    // those two through callbacks instead.
    LauncherCommandFlowCoordinator commandFlow;
    LauncherTrackingInteractionHandler trackingHandler{{
        .tracking = trackingInteraction,
        .destinations = destinations,
        .status = status,
        .scope = *scopes.session,
        .extensionInput = extensionInput,
        .events = commandFlow.events(),
        .carrierPage = TrackingNumberParser::trackingPageURL,
    }};
    // Closes a loop with the command flow: it is built with the flow's events, and the
    // constructor's body then gives the flow callbacks into it. The flow's back steps are not
    // connected until that body has run.
    LauncherPresentationNavigationCoordinator navigation;
    // Stands last because its environment names so many members above, and is therefore destroyed
    // first, while they still exist.
    LauncherModel model;
};

// Members missing from this list are built in between, by declaration order: the tracking
// interaction after the palette, the reducers between the orchestrator and the command flow, the
// tracking handler between the flow and the navigation. A value read here must come from a member
// declared above the one being built; being listed earlier is not enough.
LauncherAssembly::Parts::Parts(LauncherAssemblyDependencies givenDependencies)
    : dependencies(std::move(givenDependencies)),
      actionPalette(
          [this](const LauncherCommand& command, const std::optional<std::string>& trackingNumber) {
              // Passes no extension actions, so this callback answers with what the factory makes
              // for the command alone. The later callback makes the same call with the extension
              // actions the palette hands it.
              return actionFactory.actions(command, {}, trackingNumber);
          },
          LauncherStoreAdapters::extensionActions(dependencies.store, nativeExtensions.actions),
          [this](const LauncherCommand& command, const LauncherActionPaletteCoordinator::Actions& extensionActions,
                 const std::optional<std::string>& trackingNumber) {
              return actionFactory.actions(command, extensionActions, trackingNumber);
          },
          nativeExtensions.stopAll),
      search(
          catalog, selection, *scopes.session,
          {
              .setScopeQuery = [refresh = scopes.refresh](const std::string& query) { refresh->setQuery(query); },
              .storeVisibleTotalCount = [store = scopes.store] { return std::int64_t(store->visibleTotalCount()); },
              .setStoreVisibleTotalCount =
                  [store = scopes.store](std::int64_t count) { store->setVisibleTotalCount(static_cast<int>(count)); },
          }),
      orchestrator(makeExecutionSession(runner, nativeExtensions, scopes.imported), scopeWorkflows(scopes), effects()),
      commandFlow(LauncherCommandFlowCoordinator::Dependencies{
          .effects = effects(),
          .orchestrator = orchestrator,
          .feedback = feedback,
          .destinations = destinations,
          .status = status,
          .scope = *scopes.session,
          .recorder = dependencies.interaction.recorder,
          .extensionInput = extensionInput,
          .updateForm = extensionInput.updateForm,
          .failureDocument = LauncherFailureDocumentPresentation::commandFailed,
          .collaborators = flowCollaborators(),
      }),
      navigation({
          .destinations = destinations,
          .status = status,
          .scope = *scopes.session,
          .scopeLifecycle = *scopes.lifecycle,
          .importedScope = *scopes.imported,
          .cancelRuntimeTasks = [this] { orchestrator.cancelRuntimeTasks(); },
          .events = commandFlow.events(),
          .deactivateCamera = camera.deactivate,
      }),
      model(LauncherModelEnvironment{
          .commandSelectionSession = selection,
          .transientMenuSession = transientMenus,
          .inlineArgumentSession = inlineArguments,
          .searchInteractionCoordinator = search,
          .destinationSession = destinations,
          .statusSession = status,
          .executionFeedbackSession = feedback,
          .commandFlow = commandFlow,
          .commandCatalog = catalog,
          .reloadSavedParcels = [this](bool isRootList) { return tracking->reloadSavedPackages(isRootList); },
          .actionPaletteCoordinator = actionPalette,
          .extensionInput = extensionInput,
          .mediaInteraction = media,
          .interactionRecorder = dependencies.interaction.recorder,
          .cameraInteraction = camera,
          .scopeSession = *scopes.session,
          .scopeLifecycle = *scopes.lifecycle,
          .scopeEvents = scopes.events,
          .storeScope = *scopes.store,
          .importedScope = *scopes.imported,
          .clipboardScope = *scopes.clipboard,
          .clock = dependencies.clock,
      }) {
    // The navigation coordinator is built over the flow's event sink; the flow's back steps go to it.
    commandFlow.setNavigation({
        .navigateBack = [this](bool keepContext) { navigation.navigateBack(keepContext); },
        .navigateBackFromCommandScope = [this] { navigation.navigateBackFromCommandScope(); },
    });
}

// Makes the callbacks through which the command flow reaches the rest of the launcher. It runs
// while commandFlow is being initialised, so it may capture `this` but must not call into
// trackingHandler, which does not exist yet. The camera, the scopes and scopeSources are read at
// once, which works because they are declared earlier. Scope workflows are captured as copied
// pointers, other members through `this`.
LauncherCommandFlowCoordinator::Collaborators LauncherAssembly::Parts::flowCollaborators() {
    return {
        .performCameraAction = camera.perform,
        // The handler is built after the flow, over its event sink; both run only later.
        .applyTrackingAction =
            [this](const CommandAction& action, const std::optional<LauncherCommand>& command) {
                return trackingHandler.apply(action, command);
            },
        .trackingCarrierAction =
            [this](const std::string& trackingNumber) { return trackingHandler.openCarrierAction(trackingNumber); },
        .stopPresentationObserver =
            [imported = scopes.imported](bool reapply) { imported->stopPresentationObserver(reapply); },
        .clearClipboardHistory = [clipboard =
                                      scopes.clipboard](const std::string& query) { return clipboard->clear(query); },
        .enforceClipboardRetention =
            [clipboard = scopes.clipboard](const std::string& query) { return clipboard->enforceRetention(query); },
        .removeClipboardItem =
            [clipboard = scopes.clipboard](const std::string& itemID, const std::string& query) {
                // Removes by item ID, while the callback below removes by the command itself; both
                // end in the same workflow and pass the query along.
                return clipboard->removeItem(itemID, query);
            },
        .removeClipboardCommand =
            [clipboard = scopes.clipboard](const LauncherCommand& command, const std::string& query) {
                return clipboard->removeItem(command, query);
            },
        .holdRuntime = scopeSources.holdRuntime,
        .presentation =
            {
                .reduceOperation =
                    [this](const LauncherScopeOperationEvent& event) {
                        return scopePresentation.reduceOperation(event);
                    },
                .reduceTransition =
                    [this](const LauncherScopeTransition& transition, const std::string& scopeQuery,
                           const std::optional<LauncherCommand>& scopeContext) {
                        // The flow gives the query and the context command separately; the reducer
                        // takes them as one argument.
                        return scopePresentation.reduceTransition(transition, {scopeQuery, scopeContext});
                    },
                .refreshIndex = [this] { catalog.refreshIndex(); },
                .catalogCommands = [this] { return catalog.commands(); },
                .replaceCatalogCommands =
                    [this](std::vector<LauncherCommand> commands) {
                        catalog.replaceCommands(std::move(commands), false);
                    },
                .clearFileSearch = [this] { catalog.cancelFileSearch(); },
                .observePresentation = [imported = scopes.imported](
                                           const CommandAction& action) { imported->observePresentation(action); },
                .reloadScope =
                    [refresh = scopes.refresh](std::string query, CancellationToken token, OnceCallable<void()> done) {
                        refresh->reload(std::move(query), std::move(token), std::move(done));
                    },
                .scheduleScopeRefresh =
                    [refresh = scopes.refresh](const std::vector<LauncherCommand>& commands) {
                        refresh->scheduleRefresh(commands);
                    },
                .reduceImport =
                    [this](const LauncherScopeImportEvent& event) { return importPresentation.reduce(event); },
            },
    };
}

// Parts goes on the heap, so the addresses its members and closures captured during construction
// stay good for the assembly's whole life.
LauncherAssembly::LauncherAssembly(LauncherAssemblyDependencies dependencies)
    : parts_(std::make_unique<Parts>(std::move(dependencies))) {}

// Defaulted here, where Parts is complete, because the unique_ptr needs the full type to destroy
// it.
LauncherAssembly::~LauncherAssembly() = default;

// The reference is good for as long as the assembly lives, as are the other references handed out
// below.
LauncherModel& LauncherAssembly::model() {
    return parts_->model;
}

// The session made in makeCatalog, reached through the catalog, so callers work with the
// launcher's own search and not a second one.
LauncherSearchSession& LauncherAssembly::searchResults() {
    return parts_->catalog.search();
}

CameraModel& LauncherAssembly::cameraModel() {
    return parts_->cameraModel;
}

// Takes the same route as a late opener failure: through Parts to the command flow.
void LauncherAssembly::tellFailure(const std::string& subject, const std::string& reason) {
    parts_->tellFailure(subject, reason);
}

LauncherCameraInteractionCoordinator& LauncherAssembly::cameraCoordinator() {
    return parts_->cameraCoordinator;
}

// Filled by position, so the order has to match the fields of LauncherSceneAdapter::Model. Beside
// the model itself, the entries are the same objects the model's environment was given, so the
// scene and the model work from shared state.
LauncherSceneAdapter::Model LauncherAssembly::sceneModel() {
    auto& parts = *parts_;
    return {parts.model,       parts.selection,    parts.transientMenus, parts.inlineArguments,
            parts.search,      parts.destinations, parts.status,         parts.feedback,
            parts.commandFlow, parts.media,        parts.camera,         *parts.scopes.session};
}

} // namespace kestrovane
