#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

#include <memory>
#include <optional>

namespace kestrovane {

class RaycastExtensionImportService;
class StoreFileSystem;

// The runtime "raycast-authentication": in front of an imported command that
// signs in with OAuth or lacks its credential preferences it lists one gate
// command, whose account panel signs in at the provider's http(s)
// authorization address or opens the import's preferences. Keeps no state:
// every call reads the record, the preference values and the sources anew.
class RaycastAuthenticationRuntimeService final : public ExtensionRuntime {
public:
    RaycastAuthenticationRuntimeService(std::shared_ptr<const RaycastExtensionImportService> importService,
                                        std::shared_ptr<const StoreFileSystem> fileSystem);

    [[nodiscard]] std::optional<ExtensionRuntimeDescriptor>
    importedCommandRuntime(const StoreInstalledExtension& extension,
                           const StoreExtensionCommand& command) const override;
    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;

    // What the gate's sign-in button does: open the address, else edit the
    // import's preferences, else explain that neither is possible.
    [[nodiscard]] static CommandAction primaryAction(const ExtensionRuntimeRequest& request);
    [[nodiscard]] static std::optional<CommandAction> preferencesAction(const ExtensionRuntimeRequest& request);

private:
    struct Gated {
        StoreInstalledExtension summary;
        StoreExtensionCommand command;
    };
    [[nodiscard]] std::optional<Gated> gatedCommand(const StoreExtensionCommandRequest& request) const;

    std::shared_ptr<const RaycastExtensionImportService> importService_;
    std::shared_ptr<const StoreFileSystem> fileSystem_;
};

} // namespace kestrovane
