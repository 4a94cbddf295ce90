#pragma once

#include "MediaFeature/MediaKeyForwardingService.hpp"

#include <memory>

namespace kestrovane {

class DesktopWorkspace;
class UserDefaultsStore;
class WorkerPool;
class X11HotKeyGrabber;

// The forwarding over the session bus: X11 grabs (GNOME's media-key service where
// another client holds them), its own MPRIS player, and the players' command
// runner. Player commands and desktop look-ups run on `worker`, which must be
// destroyed after the service; everything else given must outlive both. A key that
// finds no player goes to `tellNoPlayer`, once until a player answers.
[[nodiscard]] std::unique_ptr<MediaKeyForwardingService>
makeLiveMediaKeyForwardingService(MainExecutor& main, const Clock& clock, UserDefaultsStore& defaults,
                                  MediaKeyForwardingPreferencesClient preferences, DesktopWorkspace& workspace,
                                  std::shared_ptr<WorkerPool> worker, std::shared_ptr<X11HotKeyGrabber> grabber,
                                  std::function<void(const MediaKeyForwardingApplication&)> tellNoPlayer);

// The settings' runtime client over `service`; the accessibility settings page is the desktop's.
[[nodiscard]] MediaKeyForwardingRuntimeClient
liveMediaKeyForwardingRuntimeClient(const MediaKeyForwardingService& service);

// The call-mute settings' client over the desktop's accessibility switch on the session bus.
[[nodiscard]] MediaKeyForwardingAccessibilityClient liveDesktopAccessibilityClient();

} // namespace kestrovane
