#pragma once

#include "KestrovaneComposition/Shortcuts/GlobalShortcutClients.hpp"

#include <memory>

namespace kestrovane {

class HotKeyCenter;
class HotCornerMonitor;
class MainExecutor;
class UserDefaultsStore;

// The live client records of the global shortcut coordinator.
namespace LiveShortcutClients {

[[nodiscard]] HotKeyRegistrationClient hotKey(std::shared_ptr<HotKeyCenter> center);
[[nodiscard]] HotCornerMonitoringClient hotCorner(std::shared_ptr<HotCornerMonitor> monitor);
// Every change of a user-defaults key calls each handler in a later main-thread turn.
[[nodiscard]] DefaultsObservationClient defaultsObservation(UserDefaultsStore& defaults, MainExecutor& main);

} // namespace LiveShortcutClients
} // namespace kestrovane
