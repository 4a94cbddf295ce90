#include "KestrovaneComposition/Root/MediaKeyForwardingAssembly.hpp"

#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "Platform/MediaKeys/MediaKeyForwardingLive.hpp"

namespace kestrovane {

MediaKeyForwardingAssembly::MediaKeyForwardingAssembly(SharedPlatform& shared,
                                                       MediaKeyForwardingPreferencesClient preferences,
                                                       std::shared_ptr<X11HotKeyGrabber> grabber)
    : worker(std::make_shared<ThreadWorkerPool>(1)),
      service(makeLiveMediaKeyForwardingService(shared.main, shared.clock, shared.userDefaults, std::move(preferences),
                                                shared.workspace, worker, std::move(grabber))),
      runtime(liveMediaKeyForwardingRuntimeClient(*service)),
      builtInApplications(MediaKeyForwardingApplicationCatalog::builtInApplications()),
      callMuteAccessibility(liveDesktopAccessibilityClient()) {}

// The service goes first, so no job it queues outlives what it uses.
MediaKeyForwardingAssembly::~MediaKeyForwardingAssembly() {
    service.reset();
}

} // namespace kestrovane
