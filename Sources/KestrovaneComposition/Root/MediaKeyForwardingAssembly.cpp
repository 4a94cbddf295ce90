/*
 * Puts media-key forwarding together from a pool of one thread, the live service and the clients
 * the settings use. When a key finds no player, the service calls back with the target
 * application, and the callback logs a warning and shows it. The members are initialised in the
 * order they are declared, and this matters: the notice and the worker must exist before the
 * service that uses them, and the service before the runtime client made from it.
 */
#include "KestrovaneComposition/Root/MediaKeyForwardingAssembly.hpp"

#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/HotKeys/MediaKeys/MediaKeyForwardingLive.hpp"

namespace kestrovane {
namespace {

const Logger& mediaKeysLogger() {
    static const Logger instance("MediaKeys");
    return instance;
}

} // namespace

KestrovaneHUDPresentation MediaKeyForwardingAssembly::noPlayerHeadsUp(const MediaKeyForwardingApplication& target) {
    const std::string title = "No player is running";
    const auto advice = "Start " + target.displayName + ", or choose another player in Settings > Audio.";
    // `detail` joins the other two texts. For a target displayed as "Example" it reads "No player
    // is running. Start Example, or choose another player in Settings > Audio."
    return {.title = title,
            .subtitle = advice,
            .detail = title + ". " + advice,
            .previewCommand = std::nullopt,
            .systemImage = "exclamationmark.triangle.fill",
            .kind = KestrovaneHUDPresentation::Kind::warning,
            .duration = 5.0,
            .feedbackSoundName = std::nullopt};
}

// The service's callback captures `this`, so the assembly has to stay at its address; the deleted
// copy operations also rule out moving it.
MediaKeyForwardingAssembly::MediaKeyForwardingAssembly(SharedPlatform& shared,
                                                       MediaKeyForwardingPreferencesClient preferences,
                                                       std::shared_ptr<X11HotKeyGrabber> grabber)
    : noPlayerNotice(shared.main, DeferredHeadsUp::Display::live(shared.hud)),
      worker(std::make_shared<ThreadWorkerPool>(1)),
      service(makeLiveMediaKeyForwardingService(shared.main, shared.clock, shared.userDefaults, std::move(preferences),
                                                shared.workspace, worker, std::move(grabber),
                                                [this](const MediaKeyForwardingApplication& target) {
                                                    auto shown = noPlayerHeadsUp(target);
                                                    // Logged first, because the next line moves the
                                                    // presentation away and `detail` must not be read
                                                    // after that.
                                                    mediaKeysLogger().info("Told the user: " + shown.detail);
                                                    noPlayerNotice.show(std::move(shown));
                                                })),
      runtime(liveMediaKeyForwardingRuntimeClient(*service)),
      builtInApplications(MediaKeyForwardingApplicationCatalog::builtInApplications()),
      callMuteAccessibility(liveDesktopAccessibilityClient()) {}

// The service goes first, so no job it queues outlives what it uses.
MediaKeyForwardingAssembly::~MediaKeyForwardingAssembly() {
    service.reset();
}

} // namespace kestrovane
