#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"
#include "StoreFeature/Runtimes/RaycastLocalStorageRuntimeHandler.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"
#include "StoreFeature/Runtimes/StaticActionInputResolver.hpp"
#include "StoreFeature/Runtimes/StaticActionRandomChoice.hpp"

#include <memory>

namespace kestrovane {

class RaycastExtensionImportService;

// The runtime "raycast-static-action": an imported command whose analysis
// reduced it to one static action becomes one native command and one palette
// action, run without JavaScript: open, copy, paste, show, reveal, trash, a
// random choice or a LocalStorage operation. Every outcome is a result with a
// message; failures carry the failure phase, a cancelled prompt does not.
class StoreExtensionStaticActionService final : public ExtensionRuntime {
public:
    struct Collaborators {
        std::shared_ptr<const RaycastExtensionImportService> importService;
        // Pasteboard, desktop effects and the main executor they and the prompts use.
        RaycastStaticEffectRunner effects;
        RaycastLocalStorageRuntimeHandler localStorageHandler;
        RuntimePromptClient prompts;
        StaticActionRandomChoice::RandomIndex randomIndex = StaticActionRandomChoice::systemRandomIndex();
    };

    explicit StoreExtensionStaticActionService(Collaborators collaborators);

    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    // Completes on the caller's thread, or on the main thread after a prompt or a desktop effect.
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;

private:
    void perform(const ExtensionRuntimeRequest& request, const std::string& input,
                 RaycastStaticEffectRunner::Completion completion) const;

    Collaborators collaborators_;
    StaticActionInputResolver inputs_;
};

} // namespace kestrovane
