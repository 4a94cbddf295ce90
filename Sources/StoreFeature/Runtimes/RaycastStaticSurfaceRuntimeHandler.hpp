#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionFormInputResolver.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Lists the palette actions of static list rows, details and forms, and runs
// them: native details, form submits, item actions and pushed rows. Answers
// nothing for requests of other runtimes or kinds. Every problem becomes the
// result's message; failures carry the failure phase. Keeps no state.
struct RaycastStaticSurfaceRuntimeHandler {
    std::string runtimeID;
    ExtensionRuntimePasteboardClient textPasteboard;
    RaycastExtensionFormInputResolver formInputResolver;
    RaycastStaticSurfaceEffectClient effects;

    [[nodiscard]] std::optional<std::vector<LauncherAction>> actions(const LauncherCommand& command) const;
    // The completion may run on the main thread or on the caller's.
    void run(const ExtensionRuntimeRequest& request,
             OnceCallable<void(std::optional<ExtensionRuntimeResult>)> completion) const;

    // The palette symbol of an item action kind.
    [[nodiscard]] static std::string symbolOfKind(const std::string& kind);
};

} // namespace kestrovane
