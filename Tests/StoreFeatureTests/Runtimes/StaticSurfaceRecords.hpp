/*
 * Supplies one fixed extension and command for listing tests, plus a way to read the runtime
 * request back out of a launcher command.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>

namespace kestrovane::test {

// The imported extension and command the static surface tests list.
inline StoreInstalledExtension staticSurfaceExtension() {
    return {.id = "imp-1", .title = "Tools", .packageName = "tools"};
}

inline StoreExtensionCommand staticSurfaceCommand(std::string nativeSurface = "List") {
    StoreExtensionCommand command{.name = "things", .title = "List Things"};
    command.analysis.entrypoint = "/src/things.tsx";
    command.analysis.nativeSurface = std::move(nativeSurface);
    return command;
}

// The command's action must be an ExtensionRuntimeRequest, because the result of the cast is
// dereferenced directly.
inline const ExtensionRuntimeRequest& runtimeRequest(const LauncherCommand& command) {
    return *command.execution().action.as<ExtensionRuntimeRequest>();
}

} // namespace kestrovane::test
