#pragma once

#include "MediaFeature/MediaKeyTap.hpp"

#include <string>

namespace kestrovane {

class DesktopWorkspace;
class MainExecutor;
class UserDefaultsStore;
class WorkerPool;

// The forwarding target as the desktop knows it. An application id names a player
// by the media players' mapping ("com.apple.Music" is the configured Music player,
// "com.spotify.client" Spotify, anything else a desktop-file id). It is ready when
// its player is on the bus or a window of its desktop entry is mapped (WM_CLASS
// equal to StartupWMClass, else to the desktop-file id).
namespace MediaKeyTargets {

// Bus and X11 look-ups run on `worker`; answers come back on `main`. `main`, `worker`,
// `defaults` and `workspace` must outlive the client and the look-ups it queued.
[[nodiscard]] MediaKeyTargetClient live(MainExecutor& main, WorkerPool& worker, std::string busConnectionName,
                                        const UserDefaultsStore& defaults, DesktopWorkspace& workspace);

} // namespace MediaKeyTargets
} // namespace kestrovane
