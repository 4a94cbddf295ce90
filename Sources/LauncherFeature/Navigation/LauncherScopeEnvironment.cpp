/*
 * Assembles the scope objects in dependency order, each constructor taking shared pointers to
 * objects made before it. The event sink comes first because the session takes it, and the refresh
 * workflow precedes the four scope workflows because each receives it. The lifecycle coordinator
 * comes last, since it needs the imported, store and clipboard workflows. The helpers in between
 * are handed to those workflows and do not appear in the returned struct.
 */
#include "LauncherFeature/Navigation/LauncherScopeEnvironment.hpp"

namespace kestrovane {

LauncherScopeEnvironment LauncherScopeEnvironment::make(MainExecutor& main, const Clock& clock,
                                                        const LauncherScopeProvider& provider,
                                                        const LauncherTelemetryClient& telemetry, Options options) {
    auto events = std::make_shared<LauncherScopeEventSink>();
    auto session = std::make_shared<LauncherCommandScopeSession>(events);
    // The same page limit goes to this controller and to the refresh workflow below, so paging and
    // reloading are configured with one size.
    auto storeController =
        std::make_shared<LauncherStoreScopeController>(main, provider, telemetry, options.storePageLimit);
    auto scheduler = std::make_shared<LauncherScopeRefreshController>(main);
    auto refresh = std::make_shared<LauncherScopeRefreshWorkflow>(main, clock, provider, storeController, session,
                                                                  scheduler, events, options.storePageLimit);
    auto loader = std::make_shared<LauncherExtensionScopeLoader>(main, provider);
    auto observer = std::make_shared<LauncherRuntimePresentationObserver>(main, clock, provider,
                                                                          options.runtimePresentationRefreshInterval);
    auto imported =
        std::make_shared<LauncherImportedScopeWorkflow>(main, provider, loader, session, refresh, observer, events);
    auto store =
        std::make_shared<LauncherStoreScopeWorkflow>(main, provider, storeController, session, refresh, events);
    // The coalescer is passed as a unique pointer, so this workflow is its sole owner; the
    // lifecycle coordinator reaches it through the workflow to cancel it.
    auto clipboard = std::make_shared<LauncherClipboardScopeWorkflow>(
        LauncherClipboardScopeController{provider, LauncherClipboardScopeController::defaultCommandLimit}, session,
        refresh, events,
        std::make_unique<LauncherClipboardPreviewRefreshCoalescer>(
            LauncherClipboardPreviewRefreshCoalescer::mainExecutorScheduler(main),
            LauncherClipboardPreviewRefreshCoalescer::defaultDelay));
    LauncherScheduleScopeLoader scheduleLoader({
        .main = main,
        .clock = clock,
        .provider = provider,
        .telemetry = telemetry,
        .lookaheadDays = options.scheduleLookaheadDays,
        .eventLimit = options.scheduleEventLimit,
    });
    auto schedule =
        std::make_shared<LauncherScheduleScopeWorkflow>(std::move(scheduleLoader), session, refresh, events);
    auto lifecycle =
        std::make_shared<LauncherScopeLifecycleCoordinator>(session, refresh, imported, store, clipboard, events);
    // The struct is filled by position, so this order must follow the field order in the header.
    return {session, events, lifecycle, refresh, imported, store, schedule, clipboard};
}

} // namespace kestrovane
