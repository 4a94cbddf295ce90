#pragma once

#include "KestrovaneComposition/Shortcuts/GlobalShortcutClients.hpp"

#include <memory>

namespace kestrovane {

class DesktopShortcutHotKeys;
class HotKeyCenter;
class HotCornerMonitor;
class MainExecutor;
class UserDefaultsStore;

// The live client records of the global shortcut coordinator.
namespace LiveShortcutClients {

// A hot-key centre's key, taken by `route` (an X11 grab, or none at all when the centre has no grabber).
[[nodiscard]] HotKeyRegistrationClient hotKey(std::shared_ptr<HotKeyCenter> center, HotKeyRoute route);
// The launcher's Ctrl+Space as a keyboard shortcut of the desktop: registered while
// `isBound` answers true; its presses arrive as starts handed over, not through the handler.
[[nodiscard]] HotKeyRegistrationClient desktopLauncherShortcut(std::function<bool()> isBound);
// One hot key through the desktop's global-shortcuts service, shared by the four.
[[nodiscard]] HotKeyRegistrationClient globalShortcutsService(std::shared_ptr<DesktopShortcutHotKeys> hotKeys);
[[nodiscard]] HotCornerMonitoringClient hotCorner(std::shared_ptr<HotCornerMonitor> monitor);
// Every change of a user-defaults key calls each handler in a later main-thread turn.
[[nodiscard]] DefaultsObservationClient defaultsObservation(UserDefaultsStore& defaults, MainExecutor& main);

} // namespace LiveShortcutClients
} // namespace kestrovane
