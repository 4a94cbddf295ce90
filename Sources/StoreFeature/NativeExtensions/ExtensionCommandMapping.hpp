#pragma once

#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;
struct ExtensionCommandRequest;
struct ExtensionRuntimeAction;
struct ExtensionRuntimeCommand;
struct LauncherAction;

// How the commands and actions native extensions answer become the launcher's:
// which of several manifests of one id counts, the order extensions are asked and
// their commands shown in, and what a command or action leaves out.
namespace ExtensionCommandMapping {

inline constexpr std::int64_t defaultPriority = 80;

// The manifests of a scan by id: a later manifest wins over an earlier one of the same id.
[[nodiscard]] std::map<std::string, ExtensionManifest> manifestsByID(const std::vector<ExtensionManifest>& scanned);

// The extensions in the order they are asked for their commands: by name, ignoring case.
[[nodiscard]] std::vector<ExtensionManifest> inNameOrder(const std::map<std::string, ExtensionManifest>& manifests);

// The command as the launcher lists it; what it leaves out comes from its extension.
[[nodiscard]] LauncherCommand launcherCommand(const ExtensionRuntimeCommand& command,
                                              const ExtensionManifest& manifest);

// The palette action of an extension command; `commandDismisses` is the command's
// own choice, which the action keeps unless it makes its own.
[[nodiscard]] LauncherAction launcherAction(const ExtensionRuntimeAction& action, const ExtensionManifest& manifest,
                                            const ExtensionCommandRequest& request, bool commandDismisses);

// Every extension's commands, by priority, then by title ignoring case.
void sortByPriority(std::vector<LauncherCommand>& commands);

} // namespace ExtensionCommandMapping
} // namespace kestrovane
