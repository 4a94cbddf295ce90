#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

#include <memory>

namespace kestrovane {

class RaycastExtensionImportService;

// Shows an imported extension's preferences as a form in the launcher and saves
// what the user submits into the import's "raycast-preferences.json". Answers
// only "raycast-preferences" requests of kind "import-preferences", action "edit":
// without submitted values it answers the form, with them the saved message.
class RaycastPreferenceRuntimeService final : public ExtensionRuntime {
public:
    static constexpr std::string_view runtimeID = "raycast-preferences";

    explicit RaycastPreferenceRuntimeService(std::shared_ptr<const RaycastExtensionImportService> importService);

    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    // Fails only when the submitted values could not be written.
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;

private:
    [[nodiscard]] std::optional<ExtensionRuntimeResult> answer(const ExtensionRuntimeRequest& request) const;

    std::shared_ptr<const RaycastExtensionImportService> importService_;
};

} // namespace kestrovane
