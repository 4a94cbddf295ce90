#pragma once

#include <vector>

namespace kestrovane {

class LauncherCommand;
struct SystemCommandEnvironment;

// The launcher's thirty built-in commands: the entry points into its own scopes and
// features, then control of the computer, the audio output, the applications and
// disks, and the session, in that order.
namespace LauncherSystemCommandCatalog {

[[nodiscard]] std::vector<LauncherCommand> commands(const SystemCommandEnvironment& environment);

} // namespace LauncherSystemCommandCatalog
} // namespace kestrovane
